/*
 * A frameless splash window that shows the program name in a larger bold font above a version
 * label. showLanguage replaces the bare version number with the localized version text once the
 * starting pack is known.
 */
#include "splash_window.h"

#include "language/app_texts.h"

#include <QLabel>
#include <QVBoxLayout>

namespace partscope {

SplashWindow::SplashWindow(QWidget *parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("SplashWindow"));
    auto *layout = new QVBoxLayout(this);
    auto *title = new QLabel(QStringLiteral("Partscope"), this);
    QFont f = title->font();
    // The title uses 2.2 times the default point size.
    f.setPointSizeF(f.pointSizeF() * 2.2);
    f.setBold(true);
    title->setFont(f);
    // The number alone until the language is known (showLanguage).
    m_version = new QLabel(QStringLiteral(PARTSCOPE_VERSION), this);
    m_version->setObjectName(QStringLiteral("LabelVersion"));
    layout->addWidget(title, 0, Qt::AlignCenter);
    layout->addWidget(m_version, 0, Qt::AlignCenter);
    resize(360, 160);
}

void SplashWindow::showLanguage(int pack)
{
    // The version number fills the first placeholder of the pack's AboutVersion text.
    m_version->setText(AppTexts::text(pack, AppText::AboutVersion).arg(QStringLiteral(PARTSCOPE_VERSION)));
}

} // namespace partscope
