#pragma once

#include <QWidget>

#include <array>
#include <functional>

class QImage;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QStackedWidget;
class QToolButton;

namespace partscope {

struct DetailView;
struct MultiSelectionPanel;
struct StopwatchTexts;
enum class ArchiveKind;
enum class PictureKind;

// The shown product above the list (PanelSingleSelect), or the lines of several selected rows
// (PanelMultiSelect). It paints what the session computed and decides nothing itself.
class DetailPanel final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DetailPanel)

public:
    explicit DetailPanel(QWidget *parent = nullptr);

    void applyTexts(const StopwatchTexts &stopwatch, const QString &quantity);
    void show(const DetailView &view);
    using QWidget::show;
    void showMultiSelection(const MultiSelectionPanel &panel);
    void focusQuantity();
    // The shown product's photo and symbol; a null image hides its place.
    void showPictures(const QImage &photo, const QImage &symbol, int maxPhotoWidth);
    // The button that downloads the picture archive, shown while there is none.
    void offerPictureDownload(bool offer, const QString &caption);
    // The caption of the photo's and symbol's version entry (with the archive's date), asked for
    // as their menu opens.
    void setVersionSource(std::function<QString()> source) { m_versionSource = std::move(source); }

protected:
    void changeEvent(QEvent *event) override;

Q_SIGNALS:
    // The online-search label was clicked.
    void onlineSearchRequested();
    // A link in the panel's texts (the extension files' message) was clicked.
    void linkActivated(const QString &link);
    // The photo's or symbol's menu: the picture as a bitmap on the clipboard, the version check of
    // the picture archive.
    void pictureCopyRequested(partscope::PictureKind kind);
    void versionCheckRequested(partscope::ArchiveKind archive);
    void pictureDownloadRequested();
    // The configuration buttons: check the order codes, or fetch the configuration's overview or
    // datasheet.
    void configurationCheckRequested();
    void configurationDocumentRequested(bool overview);

private:
    // One product or several rows take the same place, so the list below never moves.
    void keepHeight();
    void addPictureMenu(QLabel *picture, PictureKind kind, const char *versionName);

    QStackedWidget *m_pages = nullptr;
    QWidget *m_single = nullptr;
    QLabel *m_labelPartNo = nullptr;
    QLabel *m_labelTypeCode = nullptr;
    QLabel *m_labelDescription = nullptr;
    QLineEdit *m_editNo = nullptr;
    QLabel *m_quantityLabel = nullptr;
    QLabel *m_outdatedBanner = nullptr;
    QLabel *m_labelStar = nullptr;
    QLabel *m_labelStar3 = nullptr;
    QLabel *m_message = nullptr; // Label_Add_Message
    QLabel *m_onlineSearch = nullptr;
    QLabel *m_photo = nullptr;                   // Image_SI0
    QLabel *m_symbol = nullptr;                  // Image_Sym
    std::array<QLabel *, 9> m_extensionLabels{}; // LabelAddInfo1 … 9
    QToolButton *m_portalButton = nullptr;
    QToolButton *m_getLocalPictures = nullptr;   // ButtonGetLocalPIC
    QToolButton *m_checkConfiguration = nullptr; // BtnCheckConfiguration
    QToolButton *m_configOverview = nullptr;     // BtnGetConfigOverview
    QToolButton *m_configDatasheet = nullptr;    // BtnGetConfigDatasheet
    QLabel *m_orderId = nullptr;                 // LabelOrderID
    std::function<QString()> m_versionSource;
    QWidget *m_multi = nullptr;
    QLabel *m_multiLabel = nullptr;
    QPlainTextEdit *m_multiLines = nullptr;
};

} // namespace partscope
