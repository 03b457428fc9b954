// The yardstick of start-up: an empty Qt Widgets window of the main window's shape (search field,
// tree, table), shown and quit once the event loop is idle, as `partscope --exit-when-ready` does.
#include <QApplication>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

#include <cstdio>

int main(int argc, char *argv[])
{
    QElapsedTimer sinceStart;
    sinceStart.start();
    QApplication app(argc, argv);
    QMainWindow window;
    auto *central = new QWidget(&window);
    auto *layout = new QVBoxLayout(central);
    layout->addWidget(new QLineEdit(central));
    auto *splitter = new QSplitter(Qt::Horizontal, central);
    auto *treeModel = new QStandardItemModel(&window);
    treeModel->appendRow(new QStandardItem(QStringLiteral("Products")));
    auto *tree = new QTreeView(splitter);
    tree->setModel(treeModel);
    auto *tableModel = new QStandardItemModel(1, 5, &window);
    auto *table = new QTableView(splitter);
    table->setModel(tableModel);
    layout->addWidget(splitter, 1);
    window.setCentralWidget(central);
    window.resize(1000, 760);
    window.show();
    QTimer::singleShot(0, &app, [&] {
        std::printf("ready after %lld ms\n", static_cast<long long>(sinceStart.elapsed()));
        QApplication::quit();
    });
    return QApplication::exec();
}
