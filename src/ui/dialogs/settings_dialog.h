#pragma once

#include "shell/settings_choices.h"

#include <QDialog>

#include <array>
#include <utility>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace partscope {

class Session;
enum class ArchiveKind;

// The options that are no menu check items, in one modal dialog. It shows the session's choices
// when it opens; however it is closed (OK, Escape or the title bar's box), the session takes its
// choices over and closedWith() says what the windows must redo.
class SettingsDialog final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SettingsDialog)

public:
    SettingsDialog(Session &session, bool basketButtonShown, QWidget *parent);

    SettingsChoices choices() const;

Q_SIGNALS:
    // One of the offline-files buttons: the archive's version check.
    void archiveCheckRequested(partscope::ArchiveKind archive);
    void closedWith(const partscope::SettingsChange &change);

private:
    QGroupBox *buildOfflineFiles();
    QGroupBox *buildMatchCode();
    QGroupBox *buildProductRange();
    QGroupBox *buildLanguage();
    QGroupBox *buildShopLink();
    QGroupBox *buildPlacement();
    QLayout *buildOptions();
    void showChoices(const SettingsChoices &choices);

    Session &m_session;
    QCheckBox *m_matchcode = nullptr;
    QCheckBox *m_liveIdSearch = nullptr;
    QButtonGroup *m_regions = nullptr;
    QLabel *m_regionHint = nullptr;
    QCheckBox *m_overwriteLanguage = nullptr;
    QComboBox *m_languages = nullptr;
    QGroupBox *m_shopLink = nullptr;
    QRadioButton *m_ols = nullptr;
    QRadioButton *m_cpq = nullptr;
    QButtonGroup *m_placements = nullptr;
    QCheckBox *m_stayOnTop = nullptr;
    QSpinBox *m_maxHistory = nullptr;
    QSpinBox *m_maxPhotoWidth = nullptr;
    QComboBox *m_browser = nullptr;
    QCheckBox *m_buttonsWithText = nullptr;
    QCheckBox *m_treePicturePopup = nullptr;
    QCheckBox *m_condensedCopy = nullptr;
};

} // namespace partscope
