// The link from a plan document to the chart that shows it: the view implements it, so that
// the document (and a dialog that only knows the document) can have the chart redrawn at once.
#pragma once

namespace doc {

class DocumentViewLink {
  public:
    // Redraws the chart now, without waiting for the next paint.
    virtual void RedrawChart() = 0;
    // Something the document stores may have changed (CPlot9Doc::NotifyChanged): the window
    // shows the modified flag anew.
    virtual void DocumentChanged() {}

  protected:
    ~DocumentViewLink() = default;
};

}  // namespace doc
