// CPlot9View: the chart window of one document, a drawing area with a horizontal scroll bar
// below it. It keeps no state of its own: the scroll position is the document's ScrollX.
#pragma once

#include <QWidget>
#include <functional>
#include <map>
#include <utility>

#include "document/view_link.h"
#include "view/draw_surface.h"

class QPrinter;
class QScrollBar;

namespace doc {
class CPlot9Doc;
}

namespace view {

class ChartArea;
class CharacteristicsCache;

class CPlot9View : public QWidget, public doc::DocumentViewLink {
    Q_OBJECT

  public:
    // The scroll requests of the horizontal bar.
    enum class ScrollCode {
        LineLeft,
        LineRight,
        PageLeft,
        PageRight,
        ThumbTrack,
        ThumbPosition,
        EndScroll
    };

    explicit CPlot9View(doc::CPlot9Doc& document, QWidget* parent = nullptr);
    ~CPlot9View() override;

    doc::CPlot9Doc& GetDocument() const { return m_document; }

    // After creation: the scroll bar for the client width (range w + 300, page w) at the
    // document's scroll position, and the document's link to this view.
    void OnInitialUpdate();
    // The whole drawing on a surface, for the current client area.
    void OnDraw(DrawSurface& dc);
    // Redraws at once (the document and the dialogs ask for it through the view link).
    void RedrawChart() override;
    // Emits StoredStateChanged (the document's change notification).
    void DocumentChanged() override;

    // Widens the scroll range so that a text drawn up to `right` (on the scrolled drawing) can be
    // scrolled into view.
    void ReachScrolledText(int right);

    // What the horizontal scroll bar asks; moves ScrollX and redraws.
    void OnHScroll(ScrollCode code, int thumbPosition = 0);
    // The new client width: range maximum 900 (600 pixels or more) or w + 300, page w, the
    // position kept inside the range.
    void OnSize(int clientWidth);

    // Light grid lines at the tick positions; on unless the display setting turns them off.
    bool GridLines() const { return m_gridLines; }
    void SetGridLines(bool shown);
    // "Fit chart to window": the whole chart and its caption, at their full-size layout, scaled
    // to the window (larger or smaller) with no scrolling; off, the chart keeps its size of at
    // most 600 pixels and the window scrolls to the caption.
    bool FitToWindow() const { return m_fitToWindow; }
    void SetFitToWindow(bool fit);
    // The scale the chart is drawn at: 1 unless fitted to the window.
    double ChartScale() const;
    // The client area the drawing lays out: the window's, or the full-size layout when fitted.
    ClientArea DrawingClient() const;
    // The installed plan's characteristic points, computed off the interface thread.
    CharacteristicsCache& Characteristics() const { return *m_characteristics; }

    // What the hover tooltip shows at a point of the chart area: the lot quality there and the
    // value of each drawn curve (chart_reading.h); empty outside the plot or without a plan.
    QString ReadingAt(QPoint position) const;

    ClientArea ClientSize() const;
    QWidget* ChartWidget() const;
    QScrollBar* HorizontalScrollBar() const { return m_scrollBar; }
    int ScrollRangeMaximum() const { return m_rangeMaximum; }
    int ScrollPage() const { return m_page; }

    // Command routing: the view's own commands by id. Enabled menu items are those with a
    // handler somewhere in the chain. One command runs at a time: while one runs (its dialogs
    // open, its computation on the worker) another is not started.
    using CommandHandler = std::function<void()>;
    void SetCommandHandler(int id, CommandHandler handler);
    bool HandlesCommand(int id) const;
    bool OnCommand(int id);

    // True while a command of this view, or the first computation of its document, is running:
    // the window then must not go away under it, and its chart shows what it showed when the
    // command began (characteristic points handed back meanwhile wait for its end).
    bool CommandRunning() const { return m_commandsRunning > 0; }
    // Marks the view busy for its lifetime.
    class CommandScope {
      public:
        explicit CommandScope(CPlot9View& view);
        ~CommandScope();
        CommandScope(const CommandScope&) = delete;
        CommandScope& operator=(const CommandScope&) = delete;

      private:
        CPlot9View& m_view;
    };

    // The one page of the chart on a printer (or a preview's printer). A printer that prints to
    // a PDF file gets the file written whole; a failure is shown (caption "Print") and leaves
    // no file. False when the page was not printed.
    bool PrintPage(QPrinter& printer);
    // Replaces the message box of a failed print (tests answer it this way).
    using PrintFailureHandler = std::function<void(const QString& message)>;
    void SetPrintFailureHandler(PrintFailureHandler handler) {
        m_printFailureHandler = std::move(handler);
    }
    void OnFilePrint();
    void OnFilePrintPreview();

  signals:
    // Something the document stores may have changed: after each command and whenever the
    // document notifies a change.
    void StoredStateChanged();

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    friend class ChartArea;
    void OnScrollAction(int action);
    void ApplyScrollBar();
    int ScrollLimit() const;
    void ShowPrintFailure(const QString& message);

    doc::CPlot9Doc& m_document;
    ChartArea* m_chart = nullptr;
    QScrollBar* m_scrollBar = nullptr;
    int m_rangeMaximum = 300;
    int m_page = 0;
    std::map<int, CommandHandler> m_commands;
    int m_commandsRunning = 0;
    CharacteristicsCache* m_characteristics = nullptr;
    bool m_gridLines = true;
    bool m_fitToWindow = false;
    PrintFailureHandler m_printFailureHandler;
};

}  // namespace view
