#pragma once

#include "catalogue/operating_instructions.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QLabel;
class QPushButton;
class QTreeWidget;

namespace partscope {

class Session;

// The shown product's documents of the operating-instructions archive: a language to choose, the
// documents in it (kind, descriptions), opened as PDF; the support portal for everything else.
class OperatingInstructionsWindow final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OperatingInstructionsWindow)

public:
    // open: how a document file or the portal's page is opened (the window's link gate).
    OperatingInstructionsWindow(Session &session, std::function<void(const QString &)> open, QWidget *parent = nullptr);

    void showDocuments(const QList<InstructionDocument> &documents);

private:
    void fillList();
    void openChosen();

    Session &m_session;
    std::function<void(const QString &)> m_open;
    QList<InstructionDocument> m_documents;
    QLabel *m_headline = nullptr;
    QComboBox *m_languages = nullptr;
    QTreeWidget *m_list = nullptr;
    QPushButton *m_openButton = nullptr;
    QPushButton *m_online = nullptr;
    QPushButton *m_close = nullptr;
};

} // namespace partscope
