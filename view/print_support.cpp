// The program's one printer object, like an application's printer settings.
#include "view/print_support.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPrinter>

namespace view {

QPrinter& SharedPrinter() {
    // Never destroyed: it may outlive the application object at exit.
    static QPrinter* printer = [] {
        auto* created = new QPrinter(QPrinter::HighResolution);
        // Narrow margins, like a printer's own border: the chart frame ends 200 mm from them.
        created->setPageMargins(QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter);
        return created;
    }();
    return *printer;
}

}  // namespace view
