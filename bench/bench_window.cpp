// A keystroke in the first search field until the detail panel shows the product, with the
// whole list and the phased-out products listed.
#include "catalogue/resource_source.h"
#include "shell/session.h"
#include "shell/settings_store.h"
#include "ui/main/main_window.h"

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTreeView>

#include <benchmark/benchmark.h>

using namespace partscope;

static void BM_KeystrokeToDetail(benchmark::State &state)
{
    const EmbeddedResources resources;
    Session session(resources);
    QTemporaryDir dir;
    SettingsStore settings(dir.filePath(QStringLiteral("Partscope.ini")));
    if (!session.create(settings, QStringLiteral("ENG"))) {
        state.SkipWithError("the session could not be created");
        return;
    }
    MainWindow window(session);
    QEventLoop ready;
    QObject::connect(&window, &MainWindow::startupFinished, &ready, &QEventLoop::quit);
    window.show();
    ready.exec();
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
    // The first search after the rebuild sorts the search keys once; that belongs to the rebuild,
    // not to a keystroke (with few iterations it would dominate the figure).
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
