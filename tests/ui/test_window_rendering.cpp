// What the main window draws, through the real window: glyphs for every pack's script, the SVG
// icons, the stopwatch mark and the mirrored layout of right-to-left packs.
#include "catalogue/list_columns.h"
#include "catalogue/resource_source.h"
#include "presentation/list_presentation.h"
#include "shell/session.h"
#include "shell/settings_store.h"
#include "ui/icons.h"
#include "ui/main/main_window.h"
#include "ui/main/product_list_model.h"
#include "ui/main/splash_window.h"
#include "window_start.h"

#include <QApplication>
#include <QGlyphRun>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextLayout>
#include <QToolButton>
#include <QTreeView>

#include <algorithm>
#include <optional>

using namespace partscope;

namespace {

constexpr int kEnglishPack = 10;
constexpr int kPersianPack = 26;

// Whether the font and its fallbacks draw part of the text as the empty box of glyph 0.
bool hasMissingGlyphs(const QString &text, const QFont &font)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    return std::any_of(runs.begin(), runs.end(), [](const QGlyphRun &run) { return run.glyphIndexes().contains(0); });
}

// Pixels darker than the backgrounds of cells and headers: text.
struct InkSpan
{
    int left = -1;
    int right = -1;
};

InkSpan inkSpan(const QImage &image)
{
    InkSpan span;
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            if (image.pixelColor(x, y).lightness() < 110) {
                span.left = span.left < 0 ? x : span.left;
                span.right = x;
                break;
            }
        }
    }
    return span;
}

bool inkAtTheRight(const QImage &image)
{
    const InkSpan span = inkSpan(image);
    return image.width() - 1 - span.right < span.left;
}

QImage inkOnly(const QImage &image)
{
    const InkSpan span = inkSpan(image);
    return image.copy(span.left, 0, span.right - span.left + 1, image.height())
        .convertToFormat(QImage::Format_Grayscale8);
}

// Grey of a pixel averaged with its left and right neighbours.
int smoothedGrey(const QImage &image, int x, int y)
{
    int sum = 0;
    for (int d = -1; d <= 1; ++d) {
        sum += qGray(image.pixel(qBound(0, x + d, image.width() - 1), y));
    }
    return sum / 3;
}

// Mean grey difference per pixel, smoothed and with the second picture moved by up to a pixel
// either way: the same text set at another fraction of a pixel differs at its edges only (about
// 5 here), another text or order of glyphs much more (about 27 for an ellipsis moved to the front).
double meanDifference(const QImage &a, const QImage &b)
{
    double best = 255;
    for (int shift = -1; shift <= 1; ++shift) {
        const int first = qMax(0, -shift);
        const int width = qMin(a.width(), b.width() - shift) - first;
        if (width <= 0 || a.height() != b.height()) {
            continue;
        }
        qint64 sum = 0;
        for (int y = 0; y < a.height(); ++y) {
            for (int x = first; x < first + width; ++x) {
                sum += qAbs(smoothedGrey(a, x, y) - smoothedGrey(b, x + shift, y));
            }
        }
        best = qMin(best, double(sum) / (width * a.height()));
    }
    return best;
}

} // namespace

class TestWindowRendering final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void packTextsHaveGlyphs_data();
    void packTextsHaveGlyphs();
    void iconsDrawAtDevicePixels_data();
    void iconsDrawAtDevicePixels();
    void iconOnlyControlsHaveIconAndHint_data();
    void iconOnlyControlsHaveIconAndHint();
    void stopwatchMarkAtTheTrailingEdge_data();
    void stopwatchMarkAtTheTrailingEdge();
    void headersAlignWithTheirCells_data();
    void headersAlignWithTheirCells();
    void latinTextInRightToLeftElidedAtItsEnd();
    void splashNamesTheVersionInThePacksWords();
    void detailCodesTogetherAtTheLeadingEdge_data();
    void detailCodesTogetherAtTheLeadingEdge();
    void hanCharactersInTheFormsOfThePack_data();
    void hanCharactersInTheFormsOfThePack();

private:
    QTreeView *list() const { return m_window->findChild<QTreeView *>(QStringLiteral("ProductList")); }
    void showPack(int pack);
    // The first row that is in view and not selected.
    QModelIndex visibleRow(int column) const;
    QImage paintCell(const QModelIndex &index, Qt::LayoutDirection direction, int width, qreal ratio) const;

    std::unique_ptr<EmbeddedResources> m_resources;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<SettingsStore> m_store;
    std::unique_ptr<Session> m_session;
    std::unique_ptr<MainWindow> m_window;
};

void TestWindowRendering::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    m_resources = std::make_unique<EmbeddedResources>();
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(createWindow(*m_resources, m_dir->filePath(QStringLiteral("Partscope.ini")), m_store, m_session,
                         m_window));
    QVERIFY(showUntilReady(*m_window));
    // Room for every fixed column of the list.
    m_window->resize(1280, 800);
}

void TestWindowRendering::init()
{
    showPack(kEnglishPack);
}

void TestWindowRendering::cleanupTestCase()
{
    m_window.reset();
    m_session.reset();
    QApplication::setLayoutDirection(Qt::LeftToRight);
}

void TestWindowRendering::showPack(int pack)
{
    if (m_session->language().pack != pack) {
        m_session->changeLanguage(pack);
    }
    QCOMPARE(m_session->language().pack, pack);
    QApplication::processEvents();
}

QModelIndex TestWindowRendering::visibleRow(int column) const
{
    QTreeView *view = list();
    const QPoint topOfColumn(view->header()->sectionViewportPosition(column) + 1, 1);
    for (QModelIndex row = view->indexAt(topOfColumn); row.isValid(); row = view->indexBelow(row)) {
        if (!view->selectionModel()->isRowSelected(row.row(), row.parent())) {
            return row.siblingAtColumn(column);
        }
    }
    return {};
}

QImage TestWindowRendering::paintCell(const QModelIndex &index, Qt::LayoutDirection direction, int width,
                                      qreal ratio) const
{
    QTreeView *view = list();
    QStyleOptionViewItem option;
    option.initFrom(view);
    option.widget = view;
    option.direction = direction;
    option.font = view->font();
    option.fontMetrics = QFontMetrics(option.font);
    option.textElideMode = view->textElideMode();
    option.rect = QRect(0, 0, width, view->visualRect(index).height());
    QImage image(option.rect.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    QPainter painter(&image);
    view->itemDelegateForIndex(index)->paint(&painter, option, index);
    painter.end();
    return image;
}

void TestWindowRendering::packTextsHaveGlyphs_data()
{
    QTest::addColumn<int>("pack");
    for (int pack = 0; pack < m_session->packs().count(); ++pack) {
        QTest::addRow("%d %s", pack, qPrintable(m_session->packs().title(pack))) << pack;
    }
}

// The fonts that scripts/setup installs cover every pack's script, in the plain, bold (tree,
// headings) and italic (tree leaves) styles.
void TestWindowRendering::packTextsHaveGlyphs()
{
    QFETCH(int, pack);
    const LanguagePacks &packs = m_session->packs();
    QStringList lines;
    for (int line = 0; line < packs.linesPerPack(); ++line) {
        lines.append(packs.line(pack, line));
    }
    // The marks that are text: the mark column's caption and the stopwatch in the legend.
    lines.append(columnCaptions(packs, pack, {})[0]);
    lines.append(stopwatchTexts(packs, pack, u"en_gb").legend);
    for (QString &line : lines) {
        line.removeIf([](QChar c) { return c.category() == QChar::Other_Control; });
    }

    QFont italic = QApplication::font();
    italic.setItalic(true);
    QFont bold = QApplication::font();
    bold.setBold(true);
    for (const QFont &font : {QApplication::font(), bold, italic}) {
        const QString style = font.italic() ? QStringLiteral(" italic")
                              : font.bold() ? QStringLiteral(" bold")
                                            : QString();
        for (const QString &line : std::as_const(lines)) {
            QVERIFY2(!hasMissingGlyphs(line, font),
                     qPrintable(QStringLiteral("%1%2 has no glyphs for: %3").arg(font.family(), style, line)));
        }
    }
}

void TestWindowRendering::iconsDrawAtDevicePixels_data()
{
    QTest::addColumn<QIcon>("icon");
    QTest::addColumn<bool>("on");
    QTest::newRow("column filter") << columnFilterIcon() << false;
    QTest::newRow("column filter on") << columnFilterIcon() << true;
    QTest::newRow("stopwatch") << stopwatchIcon() << false;
    QTest::newRow("web page") << webPageIcon() << false;
}

// The SVG resources are compiled in and the SVG icon engine draws them at twice the pixels on a
// screen of twice the density.
void TestWindowRendering::iconsDrawAtDevicePixels()
{
    QFETCH(QIcon, icon);
    QFETCH(bool, on);
    const QIcon::State state = on ? QIcon::On : QIcon::Off;
    const QPixmap pixmap = icon.pixmap(QSize(16, 16), 2.0, QIcon::Normal, state);
    QCOMPARE(pixmap.size(), QSize(32, 32));
    QCOMPARE(pixmap.deviceIndependentSize(), QSizeF(16, 16));
    const QImage image = pixmap.toImage();
    int opaque = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            opaque += qAlpha(image.pixel(x, y)) == 255;
        }
    }
    QVERIFY2(opaque > 40, qPrintable(QString::number(opaque)));
    if (on) {
        // A filter that is on looks different from one that is off.
        QVERIFY(image != icon.pixmap(QSize(16, 16), 2.0, QIcon::Normal, QIcon::Off).toImage());
    }
}

void TestWindowRendering::iconOnlyControlsHaveIconAndHint_data()
{
    QTest::addColumn<QString>("name");
    for (const char *name :
         {"ImageFilterType", "ImageFilterDesignation", "BtnFilterCoreRange", "BtnTreeWebPage", "LabelStar3"}) {
        QTest::newRow(name) << QString::fromLatin1(name);
    }
}

void TestWindowRendering::iconOnlyControlsHaveIconAndHint()
{
    QFETCH(QString, name);
    // A chosen tree node gives the web-page button its hint.
    auto *tree = m_window->findChild<QTreeView *>(QStringLiteral("ProductTree"));
    tree->setCurrentIndex(tree->model()->index(0, 0));
    QWidget *control = m_window->findChild<QWidget *>(name);
    QVERIFY(control);
    if (auto *button = qobject_cast<QToolButton *>(control)) {
        QVERIFY(button->text().isEmpty());
        QVERIFY(!button->icon().isNull());
    } else {
        auto *label = qobject_cast<QLabel *>(control);
        QVERIFY(label && label->text().isEmpty());
        QVERIFY(!label->pixmap().isNull());
    }
    QVERIFY(!control->toolTip().isEmpty());
}

void TestWindowRendering::stopwatchMarkAtTheTrailingEdge_data()
{
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::newRow("left to right: at the right") << Qt::LeftToRight;
    QTest::newRow("right to left: at the left") << Qt::RightToLeft;
}

// A quick-delivery type cell shows the stopwatch icon in the mark colour, drawn at the screen's
// density, at the trailing edge of the cell.
void TestWindowRendering::stopwatchMarkAtTheTrailingEdge()
{
    QFETCH(Qt::LayoutDirection, direction);
    const QAbstractItemModel *model = list()->model();
    const int type = static_cast<int>(ListColumn::Type);
    std::optional<QModelIndex> quick;
    for (int row = 0; row < model->rowCount() && !quick; ++row) {
        const QModelIndex index = model->index(row, type);
        const QVariantList marks = index.data(ProductListModel::MarksRole).toList();
        if (marks.size() == 1 && marks.front().value<TypeCellMark>().stopwatch) {
            quick = index;
        }
    }
    QVERIFY(quick);

    const int width = 220;
    const QImage image = paintCell(*quick, direction, width, 2.0);
    const QColor markColour = fromWindowsColour(ListColour::QuickDeliveryMark);
    InkSpan mark;
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            const QColor c = image.pixelColor(x, y);
            if (qAbs(c.red() - markColour.red()) + qAbs(c.green() - markColour.green()) +
                    qAbs(c.blue() - markColour.blue()) <
                24) {
                mark.left = mark.left < 0 ? x : mark.left;
                mark.right = x;
            }
        }
    }
    QVERIFY2(mark.left >= 0, "no pixel in the mark colour");
    const int outerFifth = image.width() / 5;
    if (direction == Qt::LeftToRight) {
        QVERIFY(mark.left > image.width() - outerFifth);
    } else {
        QVERIFY(mark.right < outerFifth);
    }
}

void TestWindowRendering::headersAlignWithTheirCells_data()
{
    QTest::addColumn<int>("pack");
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("atTheRight");
    const int partNo = static_cast<int>(ListColumn::PartNo);
    const int packingUnit = static_cast<int>(ListColumn::PackingUnit);
    const int designation = static_cast<int>(ListColumn::Designation);
    QTest::newRow("part number, English") << kEnglishPack << partNo << true;
    QTest::newRow("part number, Persian: mirrored") << kPersianPack << partNo << false;
    QTest::newRow("packing unit, English") << kEnglishPack << packingUnit << true;
    QTest::newRow("packing unit, Persian: mirrored") << kPersianPack << packingUnit << false;
    QTest::newRow("designation, English") << kEnglishPack << designation << false;
    QTest::newRow("designation, Persian: mirrored") << kPersianPack << designation << true;
}

// A column's caption and its cells sit at the same side, and both change sides in a right-to-left
// pack.
void TestWindowRendering::headersAlignWithTheirCells()
{
    QFETCH(int, pack);
    QFETCH(int, column);
    QFETCH(bool, atTheRight);
    showPack(pack);
    QTreeView *view = list();
    QHeaderView *header = view->header();
    const QRect section(header->sectionViewportPosition(column) + 3, 0, header->sectionSize(column) - 6,
                        header->height());
    const QImage caption = header->viewport()->grab(section).toImage();
    const QModelIndex cell = visibleRow(column);
    QVERIFY(cell.isValid());
    const QImage text = view->viewport()->grab(view->visualRect(cell).adjusted(3, 0, -3, 0)).toImage();
    QCOMPARE(inkAtTheRight(caption), atTheRight);
    QCOMPARE(inkAtTheRight(text), atTheRight);
}

// A Latin designation too long for its cell keeps its beginning and loses its end to the ellipsis,
// in a right-to-left window as in a left-to-right one.
void TestWindowRendering::latinTextInRightToLeftElidedAtItsEnd()
{
    const QModelIndex designation = visibleRow(static_cast<int>(ListColumn::Designation));
    QVERIFY(designation.isValid());
    QVERIFY(!designation.data().toString().isRightToLeft());
    const int narrow = list()->fontMetrics().horizontalAdvance(designation.data().toString()) / 2;
    const QImage leftToRight = inkOnly(paintCell(designation, Qt::LeftToRight, narrow, 1.0));
    const QImage rightToLeft = inkOnly(paintCell(designation, Qt::RightToLeft, narrow, 1.0));
    const double difference = meanDifference(rightToLeft, leftToRight);
    QVERIFY2(difference < 12, qPrintable(QString::number(difference)));
}

void TestWindowRendering::detailCodesTogetherAtTheLeadingEdge_data()
{
    QTest::addColumn<int>("pack");
    QTest::newRow("English") << kEnglishPack;
    QTest::newRow("Persian") << kPersianPack;
}

// Part number and type code stand side by side at the leading edge, with room between them,
// whichever the direction of the pack.
void TestWindowRendering::detailCodesTogetherAtTheLeadingEdge()
{
    QFETCH(int, pack);
    showPack(pack);
    auto *partNo = m_window->findChild<QLabel *>(QStringLiteral("LabelPartNo"));
    auto *typeCode = m_window->findChild<QLabel *>(QStringLiteral("LabelTypeCode"));
    QVERIFY(!partNo->text().isEmpty() && !typeCode->text().isEmpty());
    const QWidget *panel = partNo->parentWidget();
    QCOMPARE(typeCode->parentWidget(), panel);
    QVERIFY(typeCode->width() <= typeCode->sizeHint().width());
    const int room = partNo->fontMetrics().averageCharWidth();
    const QRect p = partNo->geometry();
    const QRect t = typeCode->geometry();
    if (panel->isRightToLeft()) {
        QVERIFY(p.right() > panel->width() * 3 / 4);
        QVERIFY(t.right() + room < p.left());
    } else {
        QVERIFY(p.left() < panel->width() / 4);
        QVERIFY(p.right() + room < t.left());
    }
    QCOMPARE(panel->isRightToLeft(), pack == kPersianPack);
}

void TestWindowRendering::hanCharactersInTheFormsOfThePack_data()
{
    QTest::addColumn<int>("pack");
    QTest::addColumn<QString>("family");
    QTest::newRow("Chinese, mainland") << 61 << QStringLiteral("Noto Sans CJK SC");
    QTest::newRow("Chinese, Taiwan") << 62 << QStringLiteral("Noto Sans CJK TC");
    QTest::newRow("Chinese, Hong Kong") << 63 << QStringLiteral("Noto Sans CJK HK");
    QTest::newRow("Chinese, Singapore") << 64 << QStringLiteral("Noto Sans CJK SC");
    QTest::newRow("Japanese") << 38 << QStringLiteral("Noto Sans CJK JP");
    QTest::newRow("Korean") << 39 << QStringLiteral("Noto Sans CJK KR");
}

// The same Han characters are drawn by the font of the forms the pack's readers expect.
void TestWindowRendering::hanCharactersInTheFormsOfThePack()
{
    QFETCH(int, pack);
    QFETCH(QString, family);
    showPack(pack);
    QTextLayout layout(QStringLiteral("\u4EA7\u54C1\u9AA8"), QApplication::font());
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    QVERIFY(!runs.isEmpty());
    for (const QGlyphRun &run : runs) {
        QCOMPARE(run.rawFont().familyName(), family);
    }
    // Back to English: no Han preference is left behind.
    showPack(kEnglishPack);
    QCOMPARE(QApplication::font().families().size(), 1);
}

// The splash shows the bare number until the language is known, then says "Version" in it.
void TestWindowRendering::splashNamesTheVersionInThePacksWords()
{
    SplashWindow splash;
    auto *version = splash.findChild<QLabel *>(QStringLiteral("LabelVersion"));
    QVERIFY(version);
    QCOMPARE(version->text(), QStringLiteral(PARTSCOPE_VERSION));
    splash.showLanguage(38);
    QCOMPARE(version->text(), QStringLiteral("バージョン ") + QStringLiteral(PARTSCOPE_VERSION));
    splash.showLanguage(kEnglishPack);
    QCOMPARE(version->text(), QStringLiteral("Version ") + QStringLiteral(PARTSCOPE_VERSION));
}

QTEST_MAIN(TestWindowRendering)
#include "test_window_rendering.moc"
