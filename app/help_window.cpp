// The help window over the HTML topics compiled into the resources.
#include "app/help_window.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QSplitter>
#include <QTextBrowser>
#include <QUrl>

#include "resources/command_ids.h"
#include "resources/help_context.h"

namespace app {

namespace {
// The list on the left, in reading order: the start-up topic first.
const char* const kTopicNames[] = {
    "",  // no topic 0
    "Lot kind",
    "Lot size",
    "Removal of defects",
    "Truncation of a single plan",
    "Sample size",
    "Rejection value",
    "Truncation of a double plan",
    "Step 1 of a double plan",
    "Step 2 of a double plan",
    "Number of steps",
    "Truncation of a multiple plan",
    "Steps of a multiple plan",
    "NMAX and RMAX",
    "Lines of a progressive plan",
    "Quality criteria",
    "Group/pool parameters",
    "Welcome to Lotwise",
    "Standard plans",
    "Plan report and self-check",
    "Lot record",
};
}  // namespace

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    // Called ahead of the first ":/" path below, since such paths name resources compiled into the
    // program.
    res::InitResources();
    setObjectName(QStringLiteral("helpWindow"));
    setWindowTitle(tr("Lotwise Help"));
    setWindowIcon(QIcon(QStringLiteral(":/icons/lotwise_48.png")));
    // The help never keeps the program running once the main window is closed.
    setAttribute(Qt::WA_QuitOnClose, false);

    m_topics = new QListWidget(this);
    m_topics->setObjectName(QStringLiteral("helpTopics"));
    // Constructing the item with the list as parent appends it. The context number is stored in
    // the item because rows do not follow it: the start-up topic, 17, sits in row 0. The number
    // also indexes kTopicNames, so a new topic needs its name at that position.
    auto addTopic = [this](int context) {
        auto* item = new QListWidgetItem(tr(kTopicNames[context]), m_topics);
        item->setData(Qt::UserRole, context);
    };
    addTopic(res::kStartupHelpContext);
    for (int context = res::kFirstHelpContext; context <= res::kLastHelpContext; ++context) {
        if (context != res::kStartupHelpContext) {
            addTopic(context);
        }
    }
    m_browser = new QTextBrowser(this);
    m_browser->setObjectName(QStringLiteral("helpBrowser"));
    m_browser->setOpenLinks(true);
    // Lets relative links and images inside a topic resolve against the help folder of the
    // resources.
    m_browser->setSearchPaths({QStringLiteral(":/help")});
    connect(m_topics, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { ShowTopic(item->data(Qt::UserRole).toInt()); });
    // A single click opens a topic too; itemActivated covers the keyboard, and a double click
    // where the platform activates that way.
    connect(m_topics, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { ShowTopic(item->data(Qt::UserRole).toInt()); });

    auto* splitter = new QSplitter(this);
    splitter->addWidget(m_topics);
    splitter->addWidget(m_browser);
    // Extra width goes to the text, while the topic list keeps its own.
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({220, 560});
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);
    resize(820, 600);
}

// Brings text, current context and list row into step. A number without a topic changes none of
// them.
void HelpWindow::ShowTopic(int context) {
    const QString url = res::HelpTopicUrl(context);
    if (url.isEmpty()) {
        return;
    }
    m_context = context;
    m_browser->setSource(QUrl(url));
    for (int row = 0; row < m_topics->count(); ++row) {
        if (m_topics->item(row)->data(Qt::UserRole).toInt() == context) {
            // Moving the row from code must not look like a choice by the user, so the list emits
            // nothing meanwhile.
            const QSignalBlocker blocker(m_topics);
            m_topics->setCurrentRow(row);
        }
    }
}

// Tested here as well as in ShowTopic, so that an unknown number does not bring up the window with
// an old topic.
void HelpWindow::OpenContext(int context) {
    if (res::HelpTopicUrl(context).isEmpty()) {
        return;
    }
    ShowTopic(context);
    show();
    // show() alone does not lift a window that is already open behind others.
    raise();
}

}  // namespace app
