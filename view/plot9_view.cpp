// The chart window: painting through the drawing surface, the horizontal scroll bar (range
// w + 300 or 900, page w, steps of 20 and 300 pixels), the view's commands and printing.
#include "view/plot9_view.h"

#include <QMessageBox>
#include <QPaintEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QToolTip>
#include <algorithm>
#include <optional>

#include "document/plot9_doc.h"
#include "resources/command_ids.h"
#include "view/characteristics_cache.h"
#include "view/chart_export.h"
#include "view/chart_file_output.h"
#include "view/chart_reading.h"
#include "view/chart_render.h"
#include "view/painter_surface.h"
#include "view/plot_drawing.h"
#include "view/print_support.h"
#include "view/text_bounds_surface.h"
#include "view/view_commands.h"

namespace view {

// The client area proper: everything above the scroll bar.
class ChartArea final : public QWidget {
  public:
    ChartArea(CPlot9View& owner, QWidget* parent) : QWidget(parent), m_owner(owner) {
        setObjectName(QStringLiteral("chartArea"));
        // Qt no longer erases the widget before a paint, so paintEvent must cover the whole
        // rectangle itself.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

  protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        QPainter painter(this);
        // The window background, as erased before every paint.
        painter.fillRect(rect(), Qt::white);
        // Kept for ReadingAt, so that a pointer position is converted with the scale of the pixels
        // on screen, not one computed later.
        m_scale = m_owner.ChartScale();
        painter.scale(m_scale, m_scale);
        PainterSurface surface(painter, false);
        // OnDraw goes through this wrapper so that the boxes of the drawn texts can be read back
        // below.
        TextBoundsSurface bounds(surface);
        m_owner.OnDraw(bounds);
        // The scroll bar reaches every text drawn (a characteristics panel beside the caption).
        int right = 0;
        for (const TextBox& box : bounds.Boxes()) {
            right = std::max(right, box.Right);
        }
        // May widen the scroll range but leaves ScrollX alone, so the drawing just made stays
        // valid.
        m_owner.ReachScrolledText(right);
        // The frame just drawn, measured on the same surface: the pointer reads it.
        m_frame = ScreenChartFrame(m_owner.GetDocument(), surface, m_owner.DrawingClient());
    }

    bool event(QEvent* event) override {
        if (event->type() == QEvent::ToolTip) {
            const auto* help = static_cast<QHelpEvent*>(event);
            const QString reading = m_owner.ReadingAt(help->pos());
            if (reading.isEmpty()) {
                QToolTip::hideText();
                // With no reading here, any tip still showing is hidden, and the ignored event
                // lets Qt offer it to the parent widget.
                event->ignore();
            } else {
                QToolTip::showText(help->globalPos(), reading, this);
            }
            return true;
        }
        return QWidget::event(event);
    }

  private:
    friend class CPlot9View;
    CPlot9View& m_owner;
    // Empty before the first paint; ReadingAt then gives no reading.
    std::optional<ChartFrame> m_frame;  // of the last paint
    double m_scale = 1.0;               // of the last paint
};

namespace {
constexpr int kLineStep = 20;
constexpr int kPageStep = 300;
constexpr int kExtraScroll = 300;
// From this width on, the range is the fixed kWideRange instead of the width plus kExtraScroll.
constexpr int kWideWindow = 600;
constexpr int kWideRange = 900;
}  // namespace

// The document is held by reference and must outlive the view. The child widgets belong to the
// view through Qt's parent links.
CPlot9View::CPlot9View(doc::CPlot9Doc& document, QWidget* parent)
    : QWidget(parent), m_document(document) {
    setObjectName(QStringLiteral("plot9View"));
    m_chart = new ChartArea(*this, this);
    m_scrollBar = new QScrollBar(Qt::Horizontal, this);
    m_scrollBar->setObjectName(QStringLiteral("horizontalScrollBar"));
    m_scrollBar->setSingleStep(kLineStep);
    // This signal comes before the bar applies the action, which lets OnScrollAction put its own
    // position in place of the bar's.
    connect(m_scrollBar, &QScrollBar::actionTriggered, this, &CPlot9View::OnScrollAction);
    setMinimumSize(100, 60);
    m_characteristics = new CharacteristicsCache(this);
    // The repaint asks the cache for its state again through OnDraw, and so picks up the new
    // result.
    connect(m_characteristics, &CharacteristicsCache::Ready, this, [this] { RedrawChart(); });

    SetCommandHandler(res::kFilePrint, [this] { OnFilePrint(); });
    SetCommandHandler(res::kFilePrintPreview, [this] { OnFilePrintPreview(); });
    SetCommandHandler(res::kEditCopy, [this] { CopyChart(*this); });
    SetCommandHandler(res::kExportChart, [this] { ExportChart(*this); });
    InstallDialogCommands(*this);
}

CPlot9View::~CPlot9View() {
    // Clears the link only while it still points here, so a view attached later keeps its own.
    if (m_document.ViewLink == this) {
        m_document.ViewLink = nullptr;
    }
}

// Unscaled pixels of the chart area, without the scroll bar; DrawingClient gives the size the
// drawing is laid out for.
ClientArea CPlot9View::ClientSize() const {
    return {m_chart->width(), m_chart->height()};
}

QWidget* CPlot9View::ChartWidget() const {
    return m_chart;
}

void CPlot9View::OnInitialUpdate() {
    const int w = ClientSize().Width;
    // Range and page must be set before ScrollLimit is read. The first range is the width plus 300
    // at any width; OnSize applies the wide-window rule on later resizes.
    m_rangeMaximum = w + kExtraScroll;
    m_page = w;
    // The bar shows the stored scroll position of a document read from a file, kept in range.
    m_document.ScrollX = std::clamp(m_document.ScrollX, 0, ScrollLimit());
    ApplyScrollBar();
    m_document.ViewLink = this;
}

QString CPlot9View::ReadingAt(QPoint position) const {
    if (!m_chart->m_frame) {
        return {};
    }
    // In the drawing's own units, before the fitted chart's scale.
    const double scale = m_chart->m_scale;
    // At a scale of 0.5 the pixel 200 becomes 400 in the drawing. The scroll position is passed
    // along because the frame was measured on the scrolled drawing.
    const std::optional<double> quality =
        QualityAtPixel(*m_chart->m_frame, static_cast<int>(position.x() / scale),
                       static_cast<int>(position.y() / scale), m_document.ScrollX);
    if (!quality) {
        return {};
    }
    return QString::fromStdString(ChartReading(m_document, *quality));
}

// Serves both the screen paint and PrintPage. A page gets the window's own client area, so fitting
// to the window does not alter the layout used for printing.
void CPlot9View::OnDraw(DrawSurface& dc) {
    const ChartAnnotations annotations{m_gridLines, m_characteristics->StateFor(m_document), true};
    DrawPlotView(m_document, dc, dc.IsPrinting() ? ClientSize() : DrawingClient(), annotations);
}

// In fit mode the chart is laid out at its full size, and ChartScale then shrinks or enlarges it
// to the window.
ClientArea CPlot9View::DrawingClient() const {
    if (!m_fitToWindow || m_document.PlanKind == doc::PlanKind::None) {
        return ClientSize();
    }
    return FullChartClient(m_document,
                           {m_gridLines, m_characteristics->StateFor(m_document), true});
}

double CPlot9View::ChartScale() const {
    const ClientArea drawn = DrawingClient();
    const ClientArea window = ClientSize();
    // Also keeps the divisions below from dividing by zero.
    if (!m_fitToWindow || drawn.Width <= 0 || drawn.Height <= 0 ||
        m_document.PlanKind == doc::PlanKind::None) {
        return 1.0;
    }
    // The smaller ratio keeps the whole drawing visible and its proportions intact: 1200 x 600 in
    // a 600 x 450 window gives min(0.5, 0.75) = 0.5.
    return std::min(static_cast<double>(window.Width) / drawn.Width,
                    static_cast<double>(window.Height) / drawn.Height);
}

void CPlot9View::SetFitToWindow(bool fit) {
    if (m_fitToWindow == fit) {
        return;
    }
    m_fitToWindow = fit;
    // A fitted chart shows everything: nothing to scroll to.
    m_scrollBar->setVisible(!fit);
    if (fit) {
        m_document.ScrollX = 0;
    }
    // Lays out the children again, since the bar's height has just appeared or gone. No real
    // resize took place, hence the null event.
    resizeEvent(nullptr);
    RedrawChart();
}

// Raises the running count and holds the characteristics cache for the scope's lifetime. The
// destructor undoes both, even when a handler throws, and the count allows scopes to nest.
CPlot9View::CommandScope::CommandScope(CPlot9View& view) : m_view(view) {
    ++m_view.m_commandsRunning;
    m_view.m_characteristics->Hold();
}

CPlot9View::CommandScope::~CommandScope() {
    --m_view.m_commandsRunning;
    m_view.m_characteristics->Release();
}

void CPlot9View::SetGridLines(bool shown) {
    if (m_gridLines != shown) {
        m_gridLines = shown;
        RedrawChart();
    }
}

// repaint() draws a visible chart before it returns, so callers must have finished updating their
// state first.
void CPlot9View::RedrawChart() {
    m_chart->repaint();
}

void CPlot9View::DocumentChanged() {
    emit StoredStateChanged();
}

int CPlot9View::ScrollLimit() const {
    // A 700 pixel window with range 900 can scroll by 200. At 1000 pixels the difference is
    // negative and the limit is 0.
    return std::max(0, m_rangeMaximum - m_page);
}

void CPlot9View::ApplyScrollBar() {
    const QSignalBlocker blocker(m_scrollBar);
    // The range goes first because setValue clamps to the range then in force.
    m_scrollBar->setRange(0, ScrollLimit());
    m_scrollBar->setPageStep(std::max(m_page, 1));
    m_scrollBar->setValue(m_document.ScrollX);
}

void CPlot9View::ReachScrolledText(int right) {
    // A text's right end on the unscrolled drawing, with the margin the caption keeps.
    constexpr int kTextMargin = 10;
    // The box was measured on the scrolled drawing, so the scroll is added back: a right end of
    // 1100 at scroll 100 needs 1210.
    const int needed = right + m_document.ScrollX + kTextMargin;
    // The range only grows here. OnSize sets it afresh, and the next paint widens it again if a
    // text needs it.
    if (!m_fitToWindow && needed > m_rangeMaximum) {
        m_rangeMaximum = needed;
        ApplyScrollBar();
    }
}

void CPlot9View::OnSize(int clientWidth) {
    // A width of 500 gives a range of 800, while 700 gives 900.
    m_rangeMaximum = clientWidth >= kWideWindow ? kWideRange : clientWidth + kExtraScroll;
    m_page = clientWidth;
    // Above 900 pixels the right side is negative, so even position 0 enters the branch;
    // ScrollLimit then returns 0.
    if (m_document.ScrollX > m_rangeMaximum - m_page) {
        m_document.ScrollX = ScrollLimit();
    }
    m_document.ScrollX = std::max(m_document.ScrollX, 0);
    ApplyScrollBar();
}

void CPlot9View::resizeEvent(QResizeEvent* event) {
    if (event != nullptr) {
        QWidget::resizeEvent(event);
    }
    // A fitted chart has no bar and takes the full height.
    const int barHeight = m_fitToWindow ? 0 : m_scrollBar->sizeHint().height();
    const int w = width();
    const int h = std::max(height() - barHeight, 0);
    m_chart->setGeometry(0, 0, w, h);
    m_scrollBar->setGeometry(0, h, w, barHeight);
    // Must follow the layout of the children: the new range and page are pushed to the bar from
    // here.
    OnSize(w);
}

// The one place where a user's scrolling changes the document's position. thumbPosition counts for
// ThumbTrack alone.
void CPlot9View::OnHScroll(ScrollCode code, int thumbPosition) {
    int position = m_document.ScrollX;
    switch (code) {
        case ScrollCode::LineLeft:
            position -= kLineStep;
            break;
        case ScrollCode::LineRight:
            position += kLineStep;
            break;
        case ScrollCode::PageLeft:
            position -= kPageStep;
            break;
        case ScrollCode::PageRight:
            position += kPageStep;
            break;
        case ScrollCode::ThumbTrack:
            position = thumbPosition;
            break;
        // The position was already taken while the thumb was tracked, so these codes just clamp
        // and redraw.
        case ScrollCode::ThumbPosition:
        case ScrollCode::EndScroll:
            break;
    }
    m_document.ScrollX = std::clamp(position, 0, ScrollLimit());
    {
        // setSliderPosition can raise actionTriggered, which leads to OnScrollAction; unblocked,
        // it would call back into this method.
        const QSignalBlocker blocker(m_scrollBar);
        m_scrollBar->setSliderPosition(m_document.ScrollX);
        m_scrollBar->setValue(m_document.ScrollX);
    }
    RedrawChart();
}

void CPlot9View::OnScrollAction(int action) {
    switch (action) {
        case QAbstractSlider::SliderSingleStepSub:
            OnHScroll(ScrollCode::LineLeft);
            break;
        case QAbstractSlider::SliderSingleStepAdd:
            OnHScroll(ScrollCode::LineRight);
            break;
        case QAbstractSlider::SliderPageStepSub:
            OnHScroll(ScrollCode::PageLeft);
            break;
        case QAbstractSlider::SliderPageStepAdd:
            OnHScroll(ScrollCode::PageRight);
            break;
        case QAbstractSlider::SliderMove:
        case QAbstractSlider::SliderToMinimum:
        case QAbstractSlider::SliderToMaximum:
            // Qt has already moved the slider for these three actions, so its position is the
            // wanted one. The step actions use the view's own step sizes instead.
            OnHScroll(ScrollCode::ThumbTrack, m_scrollBar->sliderPosition());
            break;
        default:
            break;
    }
    // The bar applies its own step after this signal; keep it where the document says.
    m_scrollBar->setSliderPosition(m_document.ScrollX);
}

// Replaces the handler already set for id; an empty handler removes the command.
void CPlot9View::SetCommandHandler(int id, CommandHandler handler) {
    if (handler) {
        m_commands[id] = std::move(handler);
    } else {
        m_commands.erase(id);
    }
}

bool CPlot9View::HandlesCommand(int id) const {
    return m_commands.count(id) != 0;
}

// False means no handler is installed for id. True means the command ran or was dropped because
// another was still running.
bool CPlot9View::OnCommand(int id) {
    const auto found = m_commands.find(id);
    if (found == m_commands.end()) {
        return false;
    }
    if (CommandRunning()) {
        return true;  // handled: a second command never runs on the document at once
    }
    {
        // The block ends the scope before NotifyChanged below, so the cache is released and the
        // count restored before the document reports its change.
        const CommandScope running(*this);
        // A copy: the handler may replace itself.
        const CommandHandler handler = found->second;
        handler();
    }
    // Every change a user makes runs through a command: its end is where the window learns
    // whether the document is modified.
    m_document.NotifyChanged();
    return true;
}

bool CPlot9View::PrintPage(QPrinter& printer) {
    // Shared by both outputs below, so a PDF file and a printer get the same drawing.
    const auto draw = [this](QPainter& painter) {
        PainterSurface surface(painter, true);
        OnDraw(surface);
    };
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        // Printing to a PDF file: the page is produced in memory and the file written whole, so
        // that a full disk is reported instead of leaving an empty or partial file.
        const doc::FileResult written = WritePdfPage(printer.outputFileName(), printer.pageLayout(),
                                                     printer.resolution(), printer.creator(), draw);
        if (!written.Ok) {
            ShowPrintFailure(QString::fromLocal8Bit(written.Message.c_str()));
        }
        return written.Ok;
    }
    QPainter painter;
    // A printer that cannot be started returns false without a message; the PDF branch above shows
    // its own.
    if (!painter.begin(&printer)) {
        return false;
    }
    draw(painter);
    // end() finishes the page, so its result counts as part of the print's success.
    return painter.end();
}

void CPlot9View::ShowPrintFailure(const QString& message) {
    // An installed handler takes the message in place of the modal box.
    if (m_printFailureHandler) {
        m_printFailureHandler(message);
        return;
    }
    QMessageBox::warning(this, tr("Print"), message);
}

void CPlot9View::OnFilePrint() {
    // The preview uses this same printer object, so settings chosen in one dialog carry over to
    // the other.
    QPrinter& printer = SharedPrinter();
    // The whole chart is one page.
    printer.setFromTo(1, 1);
    QPrintDialog dialog(&printer, this);
    dialog.setMinMax(1, 1);
    dialog.setWindowTitle(tr("Print"));
    if (dialog.exec() == QDialog::Accepted) {
        PrintPage(printer);
    }
}

void CPlot9View::OnFilePrintPreview() {
    QPrinter& printer = SharedPrinter();
    QPrintPreviewDialog preview(&printer, this);
    preview.setWindowTitle(tr("Print Preview"));
    // The preview asks for the page whenever it needs it, each time drawn from the document's
    // current state. The connection ends with the local dialog.
    connect(&preview, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter* target) { PrintPage(*target); });
    preview.resize(900, 700);
    preview.exec();
}

}  // namespace view
