// The sample extension files in the window: filter buttons, information in the detail panel, the
// customer box, the search-key editor writing the files of a copy of the sample folder, and the
// QR code of a tool-bar link.
#include "extensions/extension_files.h"
#include "output/qr_code.h"
#include "presentation/tree_pictures.h"
#include "support/test_archives.h"
#include "ui/copy_delivery.h"
#include "ui/dialogs/search_key_editor.h"
#include "ui/main/product_list_model.h"
#include "ui/main/product_list_view.h"
#include "ui/main/product_tree_model.h"
#include "ui/rich_clipboard.h"
#include "window_start.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>

using namespace partscope;

class TestExtensionPanels final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void panelsShowTheFiles();
    void editorWritesKeyFilterAndInformation();
    void qrCodeOfALink();
    void linkMenuEntries();
    void accessoriesUnderTheProduct();
    void copyOfSelectedProducts();
    void archivesInTheMenus();
    void picturesBesideTheTree();

private:
    QString file(const QString &name) const { return m_folder.filePath(name); }
    QByteArray contents(const QString &name) const
    {
        QFile f(file(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir m_folder;
    QTemporaryDir m_settings;
    EmbeddedResources m_resources;
    std::unique_ptr<SettingsStore> m_store;
    std::unique_ptr<Session> m_session;
    std::unique_ptr<MainWindow> m_window;
};

void TestExtensionPanels::initTestCase()
{
    const QDir sample(QStringLiteral(PARTSCOPE_SOURCE_DIR "/examples/extensions"));
    for (const QString &name : sample.entryList(QDir::Files)) {
        QVERIFY(QFile::copy(sample.filePath(name), file(name)));
    }
    // The copy lets the editor change filter 2 and information 1.
    for (const QString &name :
         {QStringLiteral("ProductFilter2 Stocked.txt"), QStringLiteral("AdditionalInformation1 Stock.txt")}) {
        QFile f(file(name));
        QVERIFY(f.open(QIODevice::ReadWrite));
        QByteArray text = f.readAll().replace("[Settings]\r\n", "[Settings]\r\nAllowEdit=1\r\n");
        f.resize(0);
        f.write(text);
    }
    // A picture archive beside the program: a photo and a symbol of 8100554, and a photo without
    // thumbnail of 62307, the first product of its family.
    QStandardPaths::setTestModeEnabled(true);
    const auto jpeg = [](QColor colour, QSize size) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPEG");
        return bytes;
    };
    QVERIFY(!test::makeArchive(m_folder.path(), QStringLiteral("Pictures.PIC"),
                               {{QStringLiteral("Version.txt"), "2026-12-01"},
                                {QStringLiteral("PARTNO_.TXT"), "62307\r\n8100554\r\n"},
                                {QStringLiteral("PIC_.TXT"), "118\r\n117\r\n"},
                                {QStringLiteral("SYM_.TXT"), "\r\n33\r\n"},
                                {QStringLiteral("pic/118_378x283-j.jpg"), jpeg(Qt::darkGreen, QSize(378, 283))},
                                {QStringLiteral("pic/117_378x283-j.jpg"), jpeg(Qt::darkCyan, QSize(378, 283))},
                                {QStringLiteral("si0/117_30x30-j.jpg"), jpeg(Qt::darkCyan, QSize(30, 30))},
                                {QStringLiteral("sy1/33_90x67-j.jpg"), jpeg(Qt::white, QSize(90, 67))},
                                {QStringLiteral("sym/33_378x283-j.jpg"), jpeg(Qt::white, QSize(378, 283))}})
                 .isEmpty());
    // Operating instructions of 8100554 in German and English.
    QVERIFY(!test::makeArchive(m_folder.path(), QStringLiteral("OperatingInstructions.CAT"),
                               {{QStringLiteral("Version.txt"), "2026-11-02"},
                                {QStringLiteral("OPINSTRDOCIDS.TXT"), "8100554;1,2,3\r\n"},
                                {QStringLiteral("OPINSTRFILES.TXT"), "DOCID;FILE;LANG;DESC1;DESC2;KIND\r\n"
                                                                     "1;ba_de.pdf;de;Kompaktzylinder;ADN;88\r\n"
                                                                     "2;ma_en.pdf;en;Compact cylinder;ADN;91\r\n"
                                                                     "3;kurz_de.pdf;de;Kompaktzylinder;;89\r\n"},
                                {QStringLiteral("ba_de.pdf"), "%PDF"}})
                 .isEmpty());
    m_store = std::make_unique<SettingsStore>(m_settings.filePath(QStringLiteral("Partscope.conf")));
    m_session = std::make_unique<Session>(m_resources);
    m_session->setProgramFolder(m_folder.path());
    ExtensionSources sources;
    sources.programFolder = m_folder.path();
    sources.cipher = m_session->workspace().installation().extensionCipher(QStringLiteral("tester"), {}, false);
    m_session->setExtensions(loadExtensionFiles(sources));
    QVERIFY(m_session->create(*m_store, QStringLiteral("ENG")));
    m_window = std::make_unique<MainWindow>(*m_session);
    QVERIFY(showUntilReady(*m_window));
}

void TestExtensionPanels::panelsShowTheFiles()
{
    QCOMPARE(m_session->list().partNoOf(m_session->list().focusedId()), QStringLiteral("8100554"));
    // Its photo and symbol from the picture archive; copied as bitmaps from the row menu.
    auto *photo = m_window->findChild<QLabel *>(QStringLiteral("Image_SI0"));
    auto *symbol = m_window->findChild<QLabel *>(QStringLiteral("Image_Sym"));
    QVERIFY(photo);
    QTRY_VERIFY(photo->isVisible() && !photo->pixmap().isNull()); // the archive opens in the background
    QVERIFY(symbol && symbol->isVisible() && !symbol->pixmap().isNull());
    QVERIFY(photo->pixmap().width() <= m_session->mainWindowSettings().maxPhotoWidth);
    auto *list = m_window->findChild<ProductListView *>(QStringLiteral("ProductList"));
    // The thumbnail column shows with the archive, the picture of each row that has one.
    const int thumbnails = columnIndex(ListColumn::Thumbnail);
    QVERIFY(!list->isColumnHidden(thumbnails));
    const QModelIndex shown = list->model()->index(list->currentIndex().row(), thumbnails);
    QCOMPARE(list->model()->data(shown, Qt::DecorationRole).value<QPixmap>().size(), QSize(30, 30));
    QVERIFY(list->model()->data(shown.siblingAtRow(shown.row() == 0 ? 1 : 0), Qt::DecorationRole).isNull());
    // The mouse over the thumbnail shows the large picture beside it; elsewhere it goes.
    list->scrollTo(shown);
    QTest::mouseMove(list->viewport(), list->visualRect(shown).center());
    auto *popup = list->findChild<QLabel *>(QStringLiteral("ListPicturePopup"));
    QVERIFY(popup && popup->isVisible());
    QCOMPARE(popup->pixmap().size(), QSize(378, 283));
    QVERIFY(popup->x() >= list->visualRect(shown).right());
    QTest::mouseMove(list->viewport(),
                     list->visualRect(shown.siblingAtColumn(columnIndex(ListColumn::Designation))).center());
    QVERIFY(!popup->isVisible());
    Q_EMIT list->pictureCopyRequested(PictureKind::Photo);
    QCOMPARE(QGuiApplication::clipboard()->image().size(), QSize(378, 283));
    QVERIFY(clipboardHoldsOwnCopy());
    auto *info = m_window->findChild<QLabel *>(QStringLiteral("LabelAddInfo2"));
    QVERIFY(info && info->isVisible());
    QCOMPARE(info->text(), QStringLiteral("Price list A-customer price 41,20 €"));
    auto *message = m_window->findChild<QLabel *>(QStringLiteral("Label_Add_Message"));
    QVERIFY(message->isVisible() && message->text().contains(QStringLiteral("https://example.com/delivery")));

    auto *favourites = m_window->findChild<QToolButton *>(QStringLiteral("BtnProductFilter1"));
    QVERIFY(favourites && favourites->isVisible());
    QCOMPARE(favourites->text(), QStringLiteral("Favourites"));
    favourites->click();
    QCOMPARE(m_session->list().visibleRowCount(), 4);
    favourites->click();
    QVERIFY(m_session->list().visibleRowCount() > 35000);

    // The stock column's own filter field.
    auto *stockFilter = m_window->findChild<QToolButton *>(QStringLiteral("ImageFilterAddInfo1"));
    QVERIFY(stockFilter && !m_window->findChild<QToolButton *>(QStringLiteral("ImageFilterAddInfo2")));
    stockFilter->click();
    m_window->findChild<QLineEdit *>(QStringLiteral("EditFilterAddInfo1"))->setText(QStringLiteral("120"));
    m_session->applyListFilters();
    QCOMPARE(m_session->list().visibleRowCount(), 1);
    stockFilter->click();
    QVERIFY(m_session->list().visibleRowCount() > 35000);

    auto *keyed = m_window->findChild<QToolButton *>(QStringLiteral("BtnFilterCustomerKey"));
    QVERIFY(keyed);
    keyed->click();
    QCOMPARE(m_session->list().visibleRowCount(), 2); // KD-4711 and KD-4712
    keyed->click();

    auto *box = m_window->findChild<QComboBox *>(QStringLiteral("CustNoCB"));
    QVERIFY(box && box->isVisible());
    QCOMPARE(box->count(), 3); // the description and two keys
    QVERIFY(m_session->chooseCustomerKey(1));
    QCOMPARE(m_session->list().partNoOf(m_session->list().focusedId()), QStringLiteral("62307"));
    QCOMPARE(box->currentIndex(), 2);
}

void TestExtensionPanels::editorWritesKeyFilterAndInformation()
{
    // 8100554 has the key KD-4711, which the customer box shows: the editor changes that key.
    QVERIFY(m_session->selectProduct(QStringLiteral("8100554"), true).found);
    QCOMPARE(m_session->selectedCustomerKey(), 0);
    SearchKeyEditor editor(*m_session, m_window.get());
    auto *key = editor.findChild<QLineEdit *>(QStringLiteral("EditCustPartNo"));
    auto *confirm = editor.findChild<QPushButton *>(QStringLiteral("ButtonAdd"));
    QVERIFY(key && confirm && !confirm->isEnabled());
    QCOMPARE(key->text(), QStringLiteral("KD-4711"));
    QCOMPARE(confirm->text(), QStringLiteral("OK"));
    key->clear();
    QTest::keyClicks(key, QStringLiteral("kd-9000"));
    QCOMPARE(key->text(), QStringLiteral("KD-9000"));
    QVERIFY(confirm->isEnabled());
    auto *stocked = editor.findChild<QCheckBox *>(QStringLiteral("Filter2"));
    QVERIFY(!stocked->isHidden() && stocked->isChecked());
    QVERIFY(editor.findChild<QCheckBox *>(QStringLiteral("Filter1"))->isHidden()); // no AllowEdit
    stocked->click();
    auto *stock = editor.findChild<QLineEdit *>(QStringLiteral("EditAddInfo1"));
    QVERIFY(!stock->isHidden());
    stock->setText(QStringLiteral("77"));
    confirm->click();

    const QByteArray keys = contents(QStringLiteral("AdditionalSearchkey.txt"));
    QVERIFY(keys.contains("[Additional_SearchKey]\r\nKD-9000=8100554;RMKW-GF-10-10-P-A;;;;;77;;;\r\nKD-4712="));
    QVERIFY(!keys.contains("KD-4711"));
    QVERIFY(!contents(QStringLiteral("ProductFilter2 Stocked.txt")).contains("8100554"));
    QVERIFY(contents(QStringLiteral("AdditionalInformation1 Stock.txt")).contains("8100554=77\r\n"));
    // The product shows the new values at once.
    QCOMPARE(m_session->workspace().extensions().informationValue(QStringLiteral("8100554"), 1), QStringLiteral("77"));
    QVERIFY(!m_session->workspace().extensions().filters[1].partNumbers.contains(QStringLiteral("8100554")));
}

// The accessories button's menu shows the link as a QR code and copies it as a picture.
void TestExtensionPanels::qrCodeOfALink()
{
    QVERIFY(m_session->selectProduct(QStringLiteral("8100554"), true).found);
    QAction *accessories = m_window->findChild<QAction *>(QStringLiteral("BtnAccessories"));
    QVERIFY(accessories && accessories->menu());
    QMenu *qr = accessories->menu()->actions().first()->menu();
    QVERIFY(qr);
    Q_EMIT qr->aboutToShow();
    auto *picture = qr->findChild<QLabel *>();
    QVERIFY(picture);
    const QImage shown = picture->pixmap().toImage();
    const int version = qrVersionFor(m_session->productLink(ProductLink::Accessories));
    QVERIFY(version > 0);
    QCOMPARE(shown.width(), (4 * version + 17 + 8) * 2); // quiet zone of 4 modules, 2 pixels each
    qr->actions().last()->trigger();
    QCOMPARE(QGuiApplication::clipboard()->image().size(), shown.size());

    // The copy button puts the complete information on the clipboard, as HTML and as text.
    QAction *copy = m_window->findChild<QAction *>(QStringLiteral("BtnCopyAll"));
    QVERIFY(copy);
    copy->trigger();
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    QVERIFY(data->hasHtml());
    const QString stock = m_session->workspace().extensions().informationValue(QStringLiteral("8100554"), 1);
    QVERIFY(data->text().contains(QStringLiteral("Stock DE : ") + stock + QStringLiteral("\r\n")));
    QVERIFY(data->text().contains(m_session->productLink(ProductLink::Accessories)));
    QVERIFY(data->html().contains(QStringLiteral("Price list</td>")));
}

void TestExtensionPanels::linkMenuEntries()
{
    QVERIFY(m_session->selectProduct(QStringLiteral("8100554"), true).found);
    QAction *cad = m_window->findChild<QAction *>(QStringLiteral("BtnCAD"));
    QVERIFY(cad && cad->menu());
    const QString link = m_session->productLink(ProductLink::Cad);
    Q_EMIT cad->menu()->aboutToShow();
    QAction *copy = nullptr;
    QAction *address = nullptr;
    for (QAction *entry : cad->menu()->actions()) {
        if (entry->text() == QLatin1String("&Copy")) {
            copy = entry;
        } else if (entry->objectName() == QLatin1String("LinkAddress")) {
            address = entry;
        }
    }
    QVERIFY(copy && address);
    QCOMPARE(address->toolTip(), link);
    // "&Copy": the link with the product's header, for a mail.
    copy->trigger();
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    QVERIFY(data->hasHtml());
    QVERIFY(data->text().startsWith(QStringLiteral("Compact cylinder\r\n")));
    QVERIFY(data->text().endsWith(QStringLiteral(" --> ") + link + QStringLiteral("\r\n")));
    // The address entry: the bare link.
    address->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), link);
    // Both are the program's own copies, which clipboard monitoring lets pass; a copy made by
    // anyone else afterwards is not.
    QVERIFY(clipboardHoldsOwnCopy());
    QGuiApplication::clipboard()->setText(QStringLiteral("8100554"));
    QVERIFY(!clipboardHoldsOwnCopy());

    // The reliability datasheet's action shows for the products of its list only.
    QAction *reliability = m_window->findChild<QAction *>(QStringLiteral("BtnReliabilityDatasheet"));
    QVERIFY(reliability && reliability->menu());
    QVERIFY(!reliability->isVisible());
    const QString listed = m_session->workspace().tables().reliabilityDatasheets.at(0).section(QLatin1Char(';'), 0, 0);
    QVERIFY(m_session->selectProduct(listed, true).found);
    QVERIFY(reliability->isVisible());
    QVERIFY(m_session->productLink(ProductLink::ReliabilityDatasheet)
                .contains(QStringLiteral("/x/reliability-datasheet/") + listed));
}

// "Show accessories" puts a heading per group and the group's products under the row.
void TestExtensionPanels::accessoriesUnderTheProduct()
{
    QVERIFY(m_session->selectProduct(QStringLiteral("8100554"), true).found);
    auto *list = m_window->findChild<ProductListView *>(QStringLiteral("ProductList"));
    QAbstractItemModel *model = list->model();
    const int rowsBefore = model->rowCount();
    m_session->expandAccessories();
    const int shown = m_session->list().focusedId();
    const std::span<const int> children = m_session->list().children(shown);
    QVERIFY(children.size() > 2);
    QCOMPARE(model->rowCount(), rowsBefore + int(children.size()));
    const int row = list->currentIndex().row();
    const int type = columnIndex(ListColumn::Type);
    const QString heading = model->data(model->index(row + 1, type)).toString();
    QVERIFY2(QRegularExpression(QStringLiteral("^.+ \\[\\d+\\]$")).match(heading).hasMatch(), qPrintable(heading));
    QVERIFY(m_session->list().isGroupHeader(children[0]));
    QVERIFY(!(model->flags(model->index(row + 1, type)) & Qt::ItemIsSelectable)); // headings cannot be chosen
    const ProductRecord accessory = m_session->list().record(children[1]);
    QVERIFY(accessory.isChildProduct);
    QCOMPARE(model->data(model->index(row + 2, type)).toString(), accessory.typeCode);
    // The children are indented under the product, the indent drawn as a light bar at the leading
    // edge of the first column shown; the product's own row has none.
    QCOMPARE(model->data(model->index(row, type), ProductListModel::DepthRole).toInt(), 0);
    QCOMPARE(model->data(model->index(row + 2, type), ProductListModel::DepthRole).toInt(), 1);
    list->scrollTo(model->index(row + 2, 0));
    const QImage painted = list->viewport()->grab().toImage();
    const int firstColumn = list->header()->logicalIndex(0);
    const auto leadingPixel = [&](int r) {
        const QRect cell = list->visualRect(model->index(r, firstColumn));
        return painted.pixelColor(cell.left() + 1, cell.center().y());
    };
    QCOMPARE(leadingPixel(row + 2), fromWindowsColour(ListColour::ChildRowBar));
    QVERIFY(leadingPixel(row) != fromWindowsColour(ListColour::ChildRowBar));
    // Searches still find the products themselves, not their copies under 8100554.
    QVERIFY(m_session->selectProduct(accessory.partNo, true).found);
    QVERIFY(m_session->list().isTopLevelProduct(m_session->list().focusedId()));

    // The reverse question: which products list this one as an accessory; a row shows that product.
    Q_EMIT list->accessoryOfRequested();
    auto *window = m_window->findChild<QDialog *>(QStringLiteral("FormAccWindow"));
    QVERIFY(window && window->isVisible());
    auto *rows = window->findChild<QTreeWidget *>(QStringLiteral("ListViewRevAcc"));
    QVERIFY(rows->topLevelItemCount() > 0);
    QCOMPARE(rows->palette().color(QPalette::Base), fromWindowsColour(AccessoryOfColour::EvenRow));
    QCOMPARE(rows->palette().color(QPalette::Active, QPalette::Highlight),
             fromWindowsColour(AccessoryOfColour::SelectedRow));
    bool listsShowcase = false;
    for (int i = 0; i < rows->topLevelItemCount(); ++i) {
        listsShowcase = listsShowcase || rows->topLevelItem(i)->text(0) == QLatin1String("8100554");
    }
    QVERIFY(listsShowcase);
    QVERIFY(window->findChild<QLabel *>(QStringLiteral("LabelRest"))
                ->text()
                .endsWith(QStringLiteral("  [%1]").arg(rows->topLevelItemCount())));
    rows->topLevelItem(0)->setSelected(true);
    QCOMPARE(m_session->list().partNoOf(m_session->list().focusedId()), rows->topLevelItem(0)->text(0));
    window->close();
    // Nobody's accessory: a message says so, and no window opens.
    QVERIFY(m_session->selectProduct(QStringLiteral("8100554"), true).found);
    QString said;
    QTimer::singleShot(0, this, [&said] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            said = box->text();
            box->accept();
        }
    });
    Q_EMIT list->accessoryOfRequested();
    QVERIFY(said.endsWith(m_session->text(TextId::NotAnAccessory)));
    QVERIFY(!window->isVisible());
}

void TestExtensionPanels::copyOfSelectedProducts()
{
    QVERIFY(m_session->selectProduct(QStringLiteral("GRIF-25-80-PPV-A"), true).found);
    const int first = m_session->list().focusedId();
    QVERIFY(m_session->selectProduct(QStringLiteral("8100554"), true).found);
    m_session->clickList(std::vector<int>{first, m_session->list().focusedId()}, first);
    bool shown = false;
    QTimer::singleShot(0, this, [&shown] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog && dialog->objectName() == QLatin1String("MultiCopyDialog"));
        shown = true;
        auto *datasheet = dialog->findChild<QCheckBox *>(QStringLiteral("MulitSelect8"));
        auto *stock = dialog->findChild<QCheckBox *>(QStringLiteral("MulitSelect13"));
        QVERIFY(datasheet && stock);
        QCOMPARE(stock->text(), QStringLiteral("Stock DE")); // information 1's own title
        datasheet->setChecked(true);
        dialog->findChild<QPushButton *>(QStringLiteral("BtnOK"))->click();
    });
    copySelectedProducts(m_window.get(), *m_session);
    QVERIFY(shown);
    // The choice is kept for the next copy, and the table holds one line per product.
    QVERIFY(m_session->exportSettings().multiSelect[7]);
    const QStringList lines = QGuiApplication::clipboard()->text().split(QStringLiteral("\r\n"));
    QCOMPARE(lines.size(), 4); // header, two products, nothing after the last line break
    QVERIFY(lines[2].contains(QStringLiteral("\t8100554\tRMKW-GF-10-10-P-A\t")));
    QVERIFY(lines[2].contains(QStringLiteral("/a/download-document/datasheet/8100554?")));
    QVERIFY(QGuiApplication::clipboard()->mimeData()->html().contains(QStringLiteral("<thead>")));

    // One product with part of its code selected in the search field: "Table line" copies that part.
    QVERIFY(m_session->selectProduct(QStringLiteral("8100554"), true).found);
    auto *edit = m_window->findChild<QLineEdit *>(QStringLiteral("EditID1"));
    auto *list = m_window->findChild<ProductListView *>(QStringLiteral("ProductList"));
    QVERIFY(edit && list && edit->text().size() > 4);
    edit->setSelection(0, 4);
    Q_EMIT list->tableCopyRequested();
    QCOMPARE(QGuiApplication::clipboard()->text(), edit->text().left(4));
}

// The archives beside the program in the menus: the version entries with the archive's date, and
// the user manual as a choice of the operating instructions in the window's language.
void TestExtensionPanels::archivesInTheMenus()
{
    QVERIFY(m_session->selectProduct(QStringLiteral("8100554"), true).found);
    const QString check = m_session->text(TextId::CheckForNewVersionNow);
    const auto dated = [&check](QDate date) -> QString {
        return check + QStringLiteral(" (") + QLocale::system().toString(date, QLocale::ShortFormat) + QLatin1Char(')');
    };
    auto *actions = m_window->findChild<QToolBar *>(QStringLiteral("ToolBarMain"));
    QVERIFY(actions);
    const auto versionEntry = [actions](const char *button, const char *entry) -> QString {
        const auto *action = actions->findChild<QAction *>(QString::fromLatin1(button));
        QMenu *menu = action ? action->menu() : nullptr;
        if (!menu) {
            return QStringLiteral("no menu");
        }
        Q_EMIT menu->aboutToShow();
        const auto *version = menu->findChild<QAction *>(QString::fromLatin1(entry));
        return version ? version->text() : QStringLiteral("no entry");
    };
    QCOMPARE(versionEntry("BtnUserManual", "MNUVersionOPINST"), dated(QDate(2026, 11, 2)));
    // No datasheet archive: the entry tells where to get one.
    QCOMPARE(versionEntry("BtnDataSheet", "MNUVersionDAT"), check);
    // The picture archive is there: no download offered, its date on the photo's menu.
    QTRY_VERIFY(m_session->pictureArchivePresent());
    QVERIFY(!m_window->findChild<QToolButton *>(QStringLiteral("ButtonGetLocalPIC"))->isVisible());
    auto *photo = m_window->findChild<QLabel *>(QStringLiteral("Image_SI0"));
    Q_EMIT photo->customContextMenuRequested(QPoint(2, 2));
    auto *pictureVersion = photo->findChild<QAction *>(QStringLiteral("MNUVersionPIC"));
    QVERIFY(pictureVersion && pictureVersion->isVisible());
    QCOMPARE(pictureVersion->text(), dated(QDate(2026, 12, 1)));
    photo->findChild<QMenu *>()->close();

    actions->findChild<QAction *>(QStringLiteral("BtnUserManual"))->trigger();
    auto *chooser = m_window->findChild<QDialog *>(QStringLiteral("FormOperatingInstructions"));
    QVERIFY(chooser && chooser->isVisible());
    auto *languages = chooser->findChild<QComboBox *>(QStringLiteral("ComboLanguage"));
    auto *documents = chooser->findChild<QTreeWidget *>(QStringLiteral("ListDocuments"));
    QCOMPARE(languages->count(), 2);
    QCOMPARE(languages->currentText(), QStringLiteral("English"));
    QCOMPARE(documents->topLevelItemCount(), 1);
    QCOMPARE(documents->topLevelItem(0)->text(0), QStringLiteral("Assembly instructions"));
    languages->setCurrentText(QStringLiteral("Deutsch"));
    QCOMPARE(documents->topLevelItemCount(), 2);
    QCOMPARE(documents->topLevelItem(0)->text(0), QStringLiteral("Bedienungsanleitung"));
    QCOMPARE(documents->topLevelItem(1)->text(0), QStringLiteral("Kurzanleitung"));
    QCOMPARE(documents->topLevelItem(1)->text(1), QStringLiteral("Kompaktzylinder"));
    chooser->close();
}

// The mouse resting on a tree node shows the pictures of its products beside the tree, scaled
// to the zoom; moving off the tree hides them.
void TestExtensionPanels::picturesBesideTheTree()
{
    QTRY_VERIFY(m_session->pictureArchivePresent());
    const ProductList &list = m_session->list();
    const int family = list.treeNodesOf(list.idByPartNo(u"8100554"))[0];
    auto *tree = m_window->findChild<QTreeView *>(QStringLiteral("ProductTree"));
    const auto *model = tree->model();
    // The family's node, opened to and scrolled into view.
    const int index = m_session->tree().indexOfNode(family);
    const auto *productModel = qobject_cast<const ProductTreeModel *>(model);
    QVERIFY(productModel);
    const QModelIndex node = productModel->indexOfNode(index);
    QVERIFY(node.isValid());
    for (QModelIndex up = node.parent(); up.isValid(); up = up.parent()) {
        tree->expand(up);
    }
    tree->scrollTo(node);
    QTest::mouseMove(tree->viewport(), tree->visualRect(node).center());
    const auto popupShown = [this] {
        const auto *popup = m_window->findChild<QFrame *>(QStringLiteral("TreePicturePopup"));
        return popup && popup->isVisible();
    };
    QTRY_VERIFY(popupShown());
    auto *popup = m_window->findChild<QFrame *>(QStringLiteral("TreePicturePopup"));
    const QList<QLabel *> labels = popup->findChildren<QLabel *>();
    QCOMPARE(labels.size(), 2); // the picture and its label
    const double scale = treePopupZoomFactor(12) * tree->logicalDpiX() / 96.0;
    QCOMPARE(labels[0]->pixmap().size(),
             QSize(378, 283).scaled(QSize(qRound(378 * scale), qRound(283 * scale)), Qt::KeepAspectRatio));
    QCOMPARE(labels[1]->text(), treeTileLabel(m_session->tree().node(index)));
    QVERIFY(popup->x() >= tree->mapTo(m_window.get(), QPoint(tree->width(), 0)).x());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(tree->viewport(), &leave);
    QVERIFY(!popup->isVisible());
}

QTEST_MAIN(TestExtensionPanels)
#include "test_extension_panels.moc"
