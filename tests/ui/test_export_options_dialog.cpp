// The export options of the parts lists: the field order, entries that cannot be checked, the all
// box, the rules between the lists, the one table and the quick datasheet, and the table copy's
// preparation.
#include "catalogue/resource_source.h"
#include "shell/session.h"
#include "shell/settings_store.h"
#include "ui/partslist/export_options_dialog.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QStandardPaths>
#include <QStyle>
#include <QStyleOption>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace partscope;

// Drives the export options dialog through mouse clicks at the positions the style gives, over one
// session shared by all tests, with a new dialog built for each test.
class TestExportOptionsDialog final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void movedEntryKeepsFieldAndCheck_data();
    void movedEntryKeepsFieldAndCheck();
    void entryWithoutCaptionCannotBeChecked();
    void nameOptionsTakeTheOneTable();
    void oneListLeavesTheOneTableOff();
    void allBoxChecksAndFollowsEverything();
    void quickDataAndSingleCellExcludeEachOther_data();
    void quickDataAndSingleCellExcludeEachOther();
    void tableCopyOfLongListDropsQuickData_data();
    void tableCopyOfLongListDropsQuickData();

private:
    // Aborts the whole run with qFatal when the dialog has no child of that name, so callers never
    // get null back.
    template <typename T> T *find(const QString &name) const
    {
        T *widget = m_dialog->findChild<T *>(name);
        if (!widget) {
            qFatal("no widget %s", qPrintable(name));
        }
        return widget;
    }
    QCheckBox *box(const QString &name) const { return find<QCheckBox>(name); }
    // Entries without the enabled flag are skipped, so an entry that cannot be checked does not
    // count against the state asked for.
    bool showsEntries(const QListWidget *list, Qt::CheckState state) const;
    // Where the check square of an entry is drawn, as the list's style places it.
    static QPoint checkSquare(QListWidget *list, QListWidgetItem *item);
    // A check box takes clicks on its square and caption only, which need not reach its middle.
    static void click(QCheckBox *box);
    // Item clicks go to the viewport, the widget of the list that receives mouse events for its
    // items.
    static void clickAt(QListWidget *list, QPoint point)
    {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, point);
    }
    // Item rectangles and clicks need a laid-out and exposed window, so every test that clicks
    // calls this first.
    void showDialog();

    // Members are destroyed in reverse order: the dialog, which is built on the session, goes
    // before the session, the store and the settings folder.
    QTemporaryDir m_settings;
    EmbeddedResources m_resources;
    std::unique_ptr<SettingsStore> m_store;
    std::unique_ptr<Session> m_session;
    std::unique_ptr<ExportOptionsDialog> m_dialog;
};

void TestExportOptionsDialog::initTestCase()
{
    // Test mode sends standard paths to test locations, away from the user's own.
    QStandardPaths::setTestModeEnabled(true);
    // A store of its own: the options are the defaults of a first start, and no extension files
    // are read, so the information columns and the customer key have no caption.
    m_store = std::make_unique<SettingsStore>(m_settings.filePath(QStringLiteral("Partscope.conf")));
    m_session = std::make_unique<Session>(m_resources);
    QVERIFY(m_session->create(*m_store, QStringLiteral("ENG")));
    QVERIFY(m_session->activate());
    // Later tests expect the active list to be list 0, the one the dialog prepares alone.
    QCOMPARE(m_session->activePartsList(), 0);
}

void TestExportOptionsDialog::init()
{
    // The dialog is rebuilt for each test and each data row, so clicks made in one test do not
    // stay on the widgets of the next.
    m_dialog = std::make_unique<ExportOptionsDialog>(*m_session);
}

void TestExportOptionsDialog::cleanup()
{
    m_dialog.reset();
}

void TestExportOptionsDialog::showDialog()
{
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
}

bool TestExportOptionsDialog::showsEntries(const QListWidget *list, Qt::CheckState state) const
{
    for (int row = 0; row < list->count(); ++row) {
        const QListWidgetItem *item = list->item(row);
        if (item->flags().testFlag(Qt::ItemIsEnabled) && item->checkState() != state) {
            return false;
        }
    }
    return true;
}

// Styles place the indicator relative to the item's text and features, so the option is filled as
// the list paints the item before the centre of its check rectangle is taken.
QPoint TestExportOptionsDialog::checkSquare(QListWidget *list, QListWidgetItem *item)
{
    QStyleOptionViewItem option;
    option.initFrom(list);
    option.rect = list->visualItemRect(item);
    option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    option.text = item->text();
    return list->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, list).center();
}

// The indicator rectangle comes from the box's own style option; its centre is where a real click
// on the square would land.
void TestExportOptionsDialog::click(QCheckBox *box)
{
    QStyleOptionButton option;
    option.initFrom(box);
    QTest::mouseClick(box, Qt::LeftButton, {},
                      box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box).center());
}

// The order holds, for each position, the field shown there. ID1 starts at position 4: four
// presses of Up bring it to the top and the fifth changes nothing, so the order reads 4, 0, 1, 2,
// 3 and then 5 to 19. Packing unit starts at 12 of 20 positions: seven presses of Down reach
// position 19 and the eighth stays there.
void TestExportOptionsDialog::movedEntryKeepsFieldAndCheck_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("from");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("presses");
    QTest::addColumn<QList<int>>("order");

    // One press more than the way to the end: the entry stays there.
    QTest::newRow("ID1 to the top") << QStringLiteral("ID1") << 4 << QStringLiteral("ButtonUp") << 5
                                    << QList<int>{4, 0, 1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19};
    QTest::newRow("packing unit to the bottom")
        << m_session->text(TextId::PackingUnit) << 12 << QStringLiteral("ButtonDown") << 8
        << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14, 15, 16, 17, 18, 19, 12};
}

void TestExportOptionsDialog::movedEntryKeepsFieldAndCheck()
{
    QFETCH(QString, caption);
    QFETCH(int, from);
    QFETCH(QString, button);
    QFETCH(int, presses);
    QFETCH(QList<int>, order);
    showDialog();
    auto *fields = find<QListWidget>(QStringLiteral("CBExport"));
    auto *move = find<QPushButton>(button);
    // Before an entry is current, the move button must be disabled.
    QVERIFY(!move->isEnabled());
    QListWidgetItem *entry = fields->item(from);
    QCOMPARE(entry->text(), caption);
    const bool checked = entry->checkState() == Qt::Checked;

    // A click on the entry's middle makes it current, which enables the move buttons.
    clickAt(fields, fields->visualItemRect(entry).center());
    QVERIFY(move->isEnabled());
    QVERIFY(find<QPushButton>(QStringLiteral("ButtonUp"))->isEnabled());
    for (int n = 0; n < presses; ++n) {
        QTest::mouseClick(move, Qt::LeftButton);
    }
    // The entry's expected position is where its field stands in the order, for example 0 for
    // field 4 and 19 for field 12.
    const int to = order.indexOf(from);
    QCOMPARE(fields->item(to), entry);
    QCOMPARE(fields->currentItem(), entry);
    const ExportOptions options = m_dialog->options();
    QCOMPARE(QList<int>(options.columnOrder.cbegin(), options.columnOrder.cend()), order);
    // The check is looked up by field number, not position, so moving an entry must leave it as it
    // was.
    QCOMPARE(options.columns[static_cast<std::size_t>(from)], checked);
}

void TestExportOptionsDialog::entryWithoutCaptionCannotBeChecked()
{
    showDialog();
    auto *fields = find<QListWidget>(QStringLiteral("CBExport"));
    // The customer key (field 11) stands at its own place in the first start's order.
    QListWidgetItem *customerKey = fields->item(11);
    // Without a caption the entry is shown empty and disabled.
    QVERIFY(customerKey->text().isEmpty());
    QVERIFY(!customerKey->flags().testFlag(Qt::ItemIsEnabled));

    // The same click toggles an entry that has a caption.
    QListWidgetItem *quantity = fields->item(0);
    const Qt::CheckState before = quantity->checkState();
    // A click on the square of an entry that has a caption toggles it; the same kind of click is
    // then tried on the customer key.
    clickAt(fields, checkSquare(fields, quantity));
    QVERIFY(quantity->checkState() != before);

    clickAt(fields, checkSquare(fields, customerKey));
    QCOMPARE(customerKey->checkState(), Qt::Unchecked);
    click(box(QStringLiteral("CheckBoxAllChecked")));
    QCOMPARE(quantity->checkState(), Qt::Checked);
    QCOMPARE(customerKey->checkState(), Qt::Unchecked);
    // The options report field 11 off even after the all box has checked everything else.
    QVERIFY(!m_dialog->options().columns[11]);
}

void TestExportOptionsDialog::nameOptionsTakeTheOneTable()
{
    showDialog();
    QCheckBox *quickData = box(QStringLiteral("CB_QuickData"));
    QCheckBox *allInOne = box(QStringLiteral("CheckBoxAllInOneTab"));
    QCheckBox *inRow = box(QStringLiteral("In_Row"));
    // Choosing a second list brings up the options for list names.
    click(box(QStringLiteral("CBPartslist2")));
    QVERIFY(inRow->isVisible());
    // Quick data may start either way, so it is clicked only when off.
    if (!quickData->isChecked()) {
        click(quickData);
    }
    QVERIFY(quickData->isChecked());
    QVERIFY(!allInOne->isChecked());

    // The row option checks the one table and clears quick data, as the checks below show.
    click(inRow);
    QVERIFY(allInOne->isChecked());
    QVERIFY(!quickData->isChecked());
    QVERIFY(m_dialog->allInOne());
    QVERIFY(m_dialog->nameInRow());
    QVERIFY(!m_dialog->nameInColumn());
    // Aggregate initialisation leaves every list after the first two false.
    QCOMPARE(m_dialog->listsChosen(), (std::array<bool, kPartsLists>{true, true}));

    // The quick datasheet in turn leaves the one table, and the row with it.
    click(quickData);
    QVERIFY(quickData->isChecked());
    QVERIFY(!allInOne->isChecked());
    QVERIFY(!m_dialog->nameInRow());
}

void TestExportOptionsDialog::oneListLeavesTheOneTableOff()
{
    showDialog();
    QCheckBox *allInOne = box(QStringLiteral("CheckBoxAllInOneTab"));
    QCheckBox *second = box(QStringLiteral("CBPartslist2"));
    // Gives 1 when the label and both boxes are visible, 0 when none is, and -1 for a mix, so a
    // half-shown set fails both comparisons.
    const auto nameOptionsShown = [this] {
        const bool label = find<QWidget>(QStringLiteral("LabelPartsListNames"))->isVisible();
        const bool column = box(QStringLiteral("In_Column"))->isVisible();
        const bool row = box(QStringLiteral("In_Row"))->isVisible();
        return label && column && row ? 1 : (!label && !column && !row ? 0 : -1);
    };
    // Prepared for the spreadsheet: the active list alone.
    QCOMPARE(m_dialog->listsChosen(), (std::array<bool, kPartsLists>{true}));
    QVERIFY(!allInOne->isEnabled());
    QCOMPARE(nameOptionsShown(), 0);

    click(second);
    QVERIFY(allInOne->isEnabled());
    QCOMPARE(nameOptionsShown(), 1);
    click(allInOne);
    QVERIFY(m_dialog->allInOne());

    // Unchecking the second list leaves one list, which clears and disables the one table.
    click(second);
    QVERIFY(!allInOne->isEnabled());
    QVERIFY(!allInOne->isChecked());
    QVERIFY(!m_dialog->allInOne());
    QCOMPARE(nameOptionsShown(), 0);

    // Select all checks the ten lists, and with them the one table becomes possible.
    click(box(QStringLiteral("CheckBoxSelectAll")));
    // The expected array has every list set.
    std::array<bool, kPartsLists> every{};
    every.fill(true);
    QCOMPARE(m_dialog->listsChosen(), every);
    QVERIFY(allInOne->isEnabled());
    QCOMPARE(nameOptionsShown(), 1);
}

void TestExportOptionsDialog::allBoxChecksAndFollowsEverything()
{
    showDialog();
    QCheckBox *all = box(QStringLiteral("CheckBoxAllChecked"));
    auto *fields = find<QListWidget>(QStringLiteral("CBExport"));
    auto *links = find<QListWidget>(QStringLiteral("CBExportLinks"));
    const QList<QCheckBox *> followers = {box(QStringLiteral("CB_Photo_BIG")),
                                          box(QStringLiteral("CB_Photo_SMALL")),
                                          box(QStringLiteral("CB_Symbol")),
                                          box(QStringLiteral("CBQRCodeTypeWanted")),
                                          box(QStringLiteral("CBQRCodePartNoWanted")),
                                          box(QStringLiteral("CBQRCodeLinksWanted")),
                                          box(QStringLiteral("CB_QuickData")),
                                          box(QStringLiteral("CBTypeLink")),
                                          box(QStringLiteral("CBWithTableHeader")),
                                          box(QStringLiteral("CBBasketLink")),
                                          box(QStringLiteral("CBWithLineNumbers")),
                                          box(QStringLiteral("CB_ColourCodes")),
                                          box(QStringLiteral("CB_AllLinks")),
                                          box(QStringLiteral("CBMultiLine"))};
    // The first start has the photo and some links off.
    QVERIFY(!all->isChecked());

    click(all);
    QVERIFY(all->isChecked());
    QVERIFY(showsEntries(fields, Qt::Checked));
    QVERIFY(showsEntries(links, Qt::Checked));
    for (const QCheckBox *follower : followers) {
        QVERIFY2(follower->isChecked(), qPrintable(follower->objectName()));
    }

    // A click on a link's text toggles it like its square; the all box follows both.
    QListWidgetItem *datasheet = links->item(2);
    // The middle of the item is on its text, away from its check square.
    clickAt(links, links->visualItemRect(datasheet).center());
    QCOMPARE(datasheet->checkState(), Qt::Unchecked);
    // One link off is enough to clear the all box.
    QVERIFY(!all->isChecked());
    clickAt(links, checkSquare(links, datasheet));
    QCOMPARE(datasheet->checkState(), Qt::Checked);
    QVERIFY(all->isChecked());

    // A picture box off, then on again.
    QCheckBox *symbol = box(QStringLiteral("CB_Symbol"));
    // A single follower turned off clears the all box, and turned back on sets it again.
    click(symbol);
    QVERIFY(!all->isChecked());
    click(symbol);
    QVERIFY(all->isChecked());

    // Clicking the all box while it is on clears every entry and follower.
    click(all);
    QVERIFY(!all->isChecked());
    QVERIFY(showsEntries(fields, Qt::Unchecked));
    QVERIFY(showsEntries(links, Qt::Unchecked));
    for (const QCheckBox *follower : followers) {
        QVERIFY2(!follower->isChecked(), qPrintable(follower->objectName()));
    }
}

// Each row turns one box on, then the other, and expects the first to be cleared.
void TestExportOptionsDialog::quickDataAndSingleCellExcludeEachOther_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");

    QTest::newRow("quick data, then single cell")
        << QStringLiteral("CB_QuickData") << QStringLiteral("CB_QuickData_SingleCell");
    QTest::newRow("single cell, then quick data")
        << QStringLiteral("CB_QuickData_SingleCell") << QStringLiteral("CB_QuickData");
}

void TestExportOptionsDialog::quickDataAndSingleCellExcludeEachOther()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    showDialog();
    QCheckBox *firstBox = box(first);
    QCheckBox *secondBox = box(second);
    if (!firstBox->isChecked()) {
        click(firstBox);
    }
    QVERIFY(firstBox->isChecked());
    QVERIFY(!secondBox->isChecked());
    click(secondBox);
    QVERIFY(secondBox->isChecked());
    QVERIFY(!firstBox->isChecked());
    const ExportOptions options = m_dialog->options();
    // Exactly one of the two options is set.
    QVERIFY(options.quickData != options.quickDataSingleCell);
}

// The boundary lies between 99 and 100 items: quick data is offered for 99 and dropped from 100
// on.
void TestExportOptionsDialog::tableCopyOfLongListDropsQuickData_data()
{
    QTest::addColumn<int>("items");
    QTest::addColumn<bool>("offered");

    QTest::newRow("99 items") << 99 << true;
    QTest::newRow("100 items") << 100 << false;
    QTest::newRow("120 items") << 120 << false;
}

void TestExportOptionsDialog::tableCopyOfLongListDropsQuickData()
{
    QFETCH(int, items);
    QFETCH(bool, offered);
    // The session is shared by all tests, so list 0 is emptied before it is filled for this row.
    m_session->clearPartsLists({0}, false);
    QVERIFY(m_session->selectProduct(QStringLiteral("8100554"), true).found);
    const int product = m_session->list().focusedId();
    // The click makes the found product the selection that the loop below adds.
    m_session->clickList(std::vector<int>{product}, product);
    for (int n = 0; n < items; ++n) {
        // Each call adds one more item, even of the same product, as the count check shows.
        m_session->addSelectionToPartsList(0);
    }
    QCOMPARE(m_session->partsLists()[0].items.size(), items);

    showDialog();
    QCheckBox *quickData = box(QStringLiteral("CB_QuickData"));
    if (!quickData->isChecked()) {
        click(quickData);
    }
    QVERIFY(quickData->isChecked());
    // The prepared count, 3, appears in brackets after the given caption.
    m_dialog->prepare(ExportOptionsDialog::Purpose::TableCopy, 3, QStringLiteral("Selected items"));
    QCOMPARE(quickData->isVisible(), offered);
    // A long list must not only hide quick data but also clear it, and the options follow.
    QCOMPARE(quickData->isChecked(), offered);
    QCOMPARE(m_dialog->options().quickData, offered);

    // What the table copy shows besides.
    QCOMPARE(m_dialog->windowTitle(), m_session->text(TextId::Copy));
    QCOMPARE(find<QPushButton>(QStringLiteral("ButtonExportOK"))->text(), m_session->text(TextId::Copy));
    QCOMPARE(box(QStringLiteral("CBSelItemsOnly"))->text(), QStringLiteral("Selected items [3]"));
    for (const QString &shown : {QStringLiteral("ButtonWord"), QStringLiteral("ButtonOutlook"),
                                 QStringLiteral("CBBasketLink"), QStringLiteral("CBWithTableHeader")}) {
        QVERIFY2(find<QWidget>(shown)->isVisible(), qPrintable(shown));
    }
    for (const QString &hidden :
         {QStringLiteral("CBTypeLink"), QStringLiteral("CB_QuickData_SingleCell"), QStringLiteral("CBQRCodeTypeWanted"),
          QStringLiteral("CBQRCodePartNoWanted"), QStringLiteral("CBQRCodeLinksWanted"), QStringLiteral("CBMultiLine"),
          QStringLiteral("GroupBoxSelAll4Export")}) {
        QVERIFY2(!find<QWidget>(hidden)->isVisible(), qPrintable(hidden));
    }
    // The table copy leaves the one table off.
    QVERIFY(!m_dialog->allInOne());
}

QTEST_MAIN(TestExportOptionsDialog)
#include "test_export_options_dialog.moc"
