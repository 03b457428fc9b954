/*
 * A plain main window that shows the catalogue's product count at once and the first product after
 * the window has appeared. The constructor loads the catalogue's creation group and fills in the
 * count. The first show schedules firstActivation through the event loop. That call loads the
 * activation group and releases the price users. It then writes the part number, type and
 * designation of row 1, or a note when there are no products.
 */
#include "main_window.h"

#include "catalogue/catalogue_tables.h"

#include <QFormLayout>
#include <QLabel>
#include <QTimer>

namespace partscope {

namespace {

// Product-string language of the default pack "EN – English GB" (pack 10, line 2 "L,M").
int defaultProductLanguage(const CatalogueTables &catalogue)
{
    constexpr int kPackLines = 293;
    constexpr int kDefaultPack = 10;
    const QStringView languages = catalogue.programStrings.line(kDefaultPack * kPackLines + 2);
    // Only the text before the first comma counts. A value that does not read as a positive number
    // falls back to the fixed default.
    const int language = languages.left(languages.indexOf(QLatin1Char(','))).toInt();
    return language > 0 ? language : 6;
}

} // namespace

MainWindow::MainWindow(CatalogueTables &catalogue, QWidget *parent) : QMainWindow(parent), m_catalogue(catalogue)
{
    setWindowTitle(QStringLiteral("Partscope"));
    m_catalogue.loadCreationGroup();

    auto *central = new QWidget(this);
    auto *form = new QFormLayout(central);
    m_countLabel = new QLabel(central);
    m_countLabel->setObjectName(QStringLiteral("productCount"));
    m_productLabel = new QLabel(central);
    m_productLabel->setObjectName(QStringLiteral("firstProduct"));
    m_productLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    form->addRow(tr("Products"), m_countLabel);
    form->addRow(tr("First product"), m_productLabel);
    setCentralWidget(central);
    resize(640, 200);

    m_countLabel->setText(QString::number(m_catalogue.products.productCount()));
    m_productLabel->setText(tr("loading…"));
}

MainWindow::~MainWindow() = default;

void MainWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (m_firstActivationPending) {
        // The rest of the catalogue is read once the window is on screen, as on every start.
        QTimer::singleShot(0, this, &MainWindow::firstActivation);
    }
}

void MainWindow::firstActivation()
{
    // A second show before the first scheduled call runs queues another call; this flag makes that
    // call return at once.
    if (!m_firstActivationPending) {
        return;
    }
    m_firstActivationPending = false;
    m_catalogue.loadActivationGroup();
    m_catalogue.releasePriceUsers();

    if (m_catalogue.products.productCount() == 0) {
        m_productLabel->setText(tr("The catalogue holds no products."));
        return;
    }
    // Rows are counted from 1 here, so row 1 is the first product.
    constexpr RowIndex first = 1;
    const auto &p = m_catalogue.products;
    m_productLabel->setText(QStringLiteral("%1 — %2 — %3")
                                .arg(p.value(ProductColumn::PartNo, first).toString(),
                                     p.value(ProductColumn::Type, first).toString(),
                                     m_catalogue.designation(first, defaultProductLanguage(m_catalogue))));
}

} // namespace partscope
