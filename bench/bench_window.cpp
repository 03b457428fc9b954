// A keystroke in the first search field until the detail panel shows the product, with the
// whole list and the phased-out products listed.
#include "catalogue/resource_source.h"
#include "presentation/tree_pictures.h"
#include "shell/session.h"
#include "shell/settings_store.h"
#include "ui/main/main_window.h"

#include <QApplication>
#include <QEventLoop>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>

#include <benchmark/benchmark.h>
#include <memory>

using namespace partscope;

namespace {

// The main window started on the embedded catalogue, as `partscope` starts it.
struct StartedWindow
{
    const EmbeddedResources resources;
    Session session{resources};
    QTemporaryDir dir;
    SettingsStore settings{dir.filePath(QStringLiteral("Partscope.ini"))};
    std::unique_ptr<MainWindow> window;

    bool start()
    {
        if (!session.create(settings, QStringLiteral("ENG"))) {
            return false;
        }
        window = std::make_unique<MainWindow>(session);
        QEventLoop ready;
        QObject::connect(window.get(), &MainWindow::startupFinished, &ready, &QEventLoop::quit);
        window->show();
        ready.exec();
        return true;
    }
};

} // namespace

static void BM_KeystrokeToDetail(benchmark::State &state)
{
    StartedWindow started;
    if (!started.start()) {
        state.SkipWithError("the session could not be created");
        return;
    }
    Session &session = started.session;
    MainWindow &window = *started.window;
    // List the phased-out products through the tree's check box, as a user does.
    auto *tree = window.findChild<QTreeView *>(QStringLiteral("ProductTree"));
    for (int row = 0; row < tree->model()->rowCount(); ++row) {
        const QModelIndex node = tree->model()->index(row, 0);
        if (node.data(Qt::CheckStateRole).isValid()) {
            tree->model()->setData(node, Qt::Checked, Qt::CheckStateRole);
        }
    }
    if (!session.workspace().outdatedProducts()) {
        state.SkipWithError("phased-out products could not be listed");
        return;
    }

    auto *edit = window.findChild<QLineEdit *>(QStringLiteral("EditID1"));
    // What a user types, one key at a time: part numbers, type codes and their beginnings.
    const QStringList typed = {QStringLiteral("8100554"), QStringLiteral("RMKW-GF-10"), QStringLiteral("PZ-1/8-6-I"),
                               QStringLiteral("GRIF-25"), QStringLiteral("9997"),       QStringLiteral("WTX-24DC/AC")};
    const auto typeAll = [&] {
        for (const QString &text : typed) {
            for (qsizetype n = 1; n <= text.size(); ++n) {
                edit->setText(text.left(n));
                QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, text.mid(n - 1, 1));
                QApplication::sendEvent(edit, &release);
            }
        }
    };
    // The first search after the rebuild places the rows along the search keys once; that belongs
    // to the rebuild, not to a keystroke (with few iterations it would dominate the figure).
    typeAll();
    for (auto _ : state) {
        typeAll();
    }
    qsizetype keys = 0;
    for (const QString &text : typed) {
        keys += text.size();
    }
    state.counters["keys"] = static_cast<double>(keys);
    state.counters["per_key_ms"] = benchmark::Counter(
        static_cast<double>(keys), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_KeystrokeToDetail)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// A switch of the product range, of the phased-out products or of the language, back and forth:
// the list, tree and search rebuilt or renamed, the shown product kept, the window updated, and
// the next search answered.
static void BM_OptionSwitch(benchmark::State &state)
{
    StartedWindow started;
    if (!started.start()) {
        state.SkipWithError("the session could not be created");
        return;
    }
    Session &session = started.session;
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        switch (state.range(0)) {
        case 0:
            session.setArticleRegion(flip ? SalesRegion::EMEA : SalesRegion::Worldwide);
            break;
        case 1:
            session.setOutdatedProducts(flip);
            break;
        default:
            session.changeLanguage(flip ? 4 : 10);
            break;
        }
        benchmark::DoNotOptimize(session.selectProduct(QStringLiteral("8100554"), false));
        QApplication::processEvents();
    }
}
BENCHMARK(BM_OptionSwitch)
    ->ArgName("range_phasedout_language")
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

// A started session with the demo picture archive beside the program opened.
static bool startWithDemoPictures(Session &session)
{
    session.setProgramFolder(QStringLiteral(PARTSCOPE_PROGRAM_DIR));
    QEventLoop opened;
    QObject::connect(&session, &Session::picturesReady, &opened, &QEventLoop::quit);
    QTimer::singleShot(30000, &opened, &QEventLoop::quit);
    session.loadPictureArchive();
    opened.exec();
    return session.start(StartChoices{}) && session.pictureArchivePresent();
}

// A product chosen until its photo and symbol are decoded from the demo picture archive beside the
// program, as the detail panel shows them (the archive opened and its lists read beforehand).
static void BM_SelectionToArchivePicture(benchmark::State &state)
{
    const EmbeddedResources resources;
    Session session(resources);
    if (!startWithDemoPictures(session)) {
        state.SkipWithError("no demo picture archive beside the program");
        return;
    }
    QObject::connect(&session, &Session::detailChanged, &session, [] {});
    const ProductList &list = session.list();
    QStringList partNumbers;
    for (int row = 0; row < list.rowCount() && partNumbers.size() < 200; row += 170) {
        partNumbers.append(list.partNoOf(list.idAt(row)));
    }
    qsizetype next = 0;
    qint64 shownPhotos = 0;
    for (auto _ : state) {
        session.selectProduct(partNumbers[next++ % partNumbers.size()], true);
        const std::optional<QByteArray> photo = session.productPicture(PictureKind::Photo);
        const std::optional<QByteArray> symbol = session.productPicture(PictureKind::SmallSymbol);
        const QImage shown = photo ? QImage::fromData(*photo) : QImage();
        const QImage drawn = symbol ? QImage::fromData(*symbol) : QImage();
        benchmark::DoNotOptimize(shown.width() + drawn.width());
        shownPhotos += shown.isNull() ? 0 : 1;
    }
    // The share of selections that found their photo: the figure means nothing without it.
    state.counters["photos"] = benchmark::Counter(double(shownPhotos), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SelectionToArchivePicture)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The tree's picture pop-up once its timer fires: the tiles of a product group (one per child
// family with a picture) and their photos decoded from the demo archive. Argument 1: the list was
// just sorted, so the index of each node's first product is built anew first.
static void BM_TreeNodePictures(benchmark::State &state)
{
    const EmbeddedResources resources;
    Session session(resources);
    if (!startWithDemoPictures(session)) {
        state.SkipWithError("no demo picture archive beside the program");
        return;
    }
    const ProductTree &tree = session.tree();
    std::vector<int> groups; // nodes whose children are families
    for (int i = 0; i < tree.count(); ++i) {
        const TreeNode &n = tree.node(i);
        if (!n.children.empty() && tree.node(n.children.front()).children.empty()) {
            groups.push_back(i);
        }
    }
    const bool resorted = state.range(0) == 1;
    TreeNodeProducts products;
    products.update(session.list());
    std::size_t next = 0;
    qint64 tilesShown = 0;
    bool ascending = true;
    for (auto _ : state) {
        if (resorted) {
            state.PauseTiming();
            ascending = !ascending;
            session.sortList(2, ascending);
            state.ResumeTiming();
        }
        products.update(session.list());
        const std::vector<TreePictureTile> tiles = treePictureTiles(
            tree, session.list(), groups[next++ % groups.size()], products,
            [&session](const QString &partNo) { return session.hasArchivePicture(PictureKind::Photo, partNo); });
        for (const TreePictureTile &tile : tiles) {
            const std::optional<QByteArray> bytes = session.archivePicture(PictureKind::Photo, tile.partNo);
            benchmark::DoNotOptimize(bytes ? QImage::fromData(*bytes).width() : 0);
        }
        tilesShown += static_cast<qint64>(tiles.size());
    }
    state.counters["tiles"] = benchmark::Counter(double(tilesShown), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_TreeNodePictures)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// A parts list of 2,500 different products to an .xlsx workbook with each product's photo and the QR
// code of its type, as the spreadsheet export writes it (the demo picture archive beside the program).
static void BM_PartsListToSpreadsheet(benchmark::State &state)
{
    const EmbeddedResources resources;
    Session session(resources);
    if (!startWithDemoPictures(session)) {
        state.SkipWithError("no demo picture archive beside the program");
        return;
    }
    std::vector<int> rows;
    for (int i = 0; rows.size() < 2500 && i < session.list().rowCount(); ++i) {
        if (session.list().isTopLevelProduct(session.list().idAt(i))) {
            rows.push_back(session.list().idAt(i));
        }
    }
    session.clickList(rows, rows.front());
    session.addSelectionToPartsList(0);
    Session::SpreadsheetRequest request;
    request.lists = {0};
    request.options = session.exportSettings().options;
    request.options.photo = true;
    request.options.drawing = false;
    request.options.symbol = false;
    request.options.qrCodeType = true;
    request.options.withLineNumbers = true;
    for (int f = 0; f < 6; ++f) {
        request.options.columns[static_cast<std::size_t>(f)] = true;
        request.options.columnOrder[static_cast<std::size_t>(f)] = f;
    }
    for (int f = 6; f < 20; ++f) {
        request.options.columnOrder[static_cast<std::size_t>(f)] = f;
    }
    request.options.linkColumns[2] = true;
    const QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("list.xlsx"));
    for (auto _ : state) {
        QString error;
        if (!session.exportSpreadsheet(request, path, error)) {
            state.SkipWithError(qPrintable(error));
            return;
        }
    }
    state.counters["items"] = static_cast<double>(session.partsLists()[0].items.size());
}
BENCHMARK(BM_PartsListToSpreadsheet)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
