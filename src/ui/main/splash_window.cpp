#include "splash_window.h"

#include <QLabel>
#include <QVBoxLayout>

namespace partscope {

SplashWindow::SplashWindow(QWidget *parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("SplashWindow"));
    auto *layout = new QVBoxLayout(this);
    auto *title = new QLabel(QStringLiteral("Partscope"), this);
    QFont f = title->font();
    f.setPointSizeF(f.pointSizeF() * 2.2);
    f.setBold(true);
    title->setFont(f);
    auto *version = new QLabel(QStringLiteral("Version ") + QStringLiteral(PARTSCOPE_VERSION), this);
    version->setObjectName(QStringLiteral("LabelVersion"));
    layout->addWidget(title, 0, Qt::AlignCenter);
    layout->addWidget(version, 0, Qt::AlignCenter);
    resize(360, 160);
}

} // namespace partscope
