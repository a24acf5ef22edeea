// The help hook shared by the application and the dialogs, and the registration of the compiled
// resources of this library.
#include "resources/help_context.h"

#include <QtGlobal>
#include <utility>

#include "resources/command_ids.h"

// Q_INIT_RESOURCE has to be used outside any namespace.
static void InitLotwiseResources() {
    Q_INIT_RESOURCE(lotwise);
}

namespace res {
namespace {
HelpOpener& Opener() {
    static HelpOpener opener;
    return opener;
}
}  // namespace

void SetHelpOpener(HelpOpener opener) {
    Opener() = std::move(opener);
}

void OpenHelpContext(int context) {
    if (Opener() && !HelpTopicUrl(context).isEmpty()) {
        Opener()(context);
    }
}

QString HelpTopicUrl(int context) {
    if (context < kFirstHelpContext || context > kLastHelpContext) {
        return {};
    }
    return QStringLiteral("qrc:/help/topic_%1.html").arg(context, 2, 10, QLatin1Char('0'));
}

void InitResources() {
    static const bool done = [] {
        InitLotwiseResources();
        return true;
    }();
    (void)done;
}

}  // namespace res
