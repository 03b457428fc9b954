#pragma once

#include <QMainWindow>

class QLabel;

namespace partscope {

class CatalogueTables;

// For now the window proves that the catalogue is there: product count and the first product.
class MainWindow final : public QMainWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MainWindow)

public:
    explicit MainWindow(CatalogueTables &catalogue, QWidget *parent = nullptr);
    ~MainWindow() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void firstActivation();

    CatalogueTables &m_catalogue;
    bool m_firstActivationPending = true;
    QLabel *m_countLabel = nullptr;
    QLabel *m_productLabel = nullptr;
};

} // namespace partscope
