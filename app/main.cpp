// The desktop program lotwise: a file name argument opens that document.
#include <QApplication>

#include "app/plot9_app.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    app::CPlot9App lotwise;
    if (!lotwise.InitInstance(QApplication::arguments())) {
        return 1;
    }
    return QApplication::exec();
}
