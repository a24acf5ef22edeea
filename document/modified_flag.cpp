// The document's modified flag: its stored content compared with the content it had when last
// opened or saved, so that every field a feature stores takes part without being told to.
#include "document/document_file.h"
#include "document/plot9_doc.h"

namespace doc {

bool CPlot9Doc::IsModified() const {
    const std::vector<std::uint8_t> now = EncodeDocumentContent(*this);
    if (SavedContent.empty()) {
        return now != EncodeDocumentContent(CPlot9Doc{});
    }
    return now != SavedContent;
}

void CPlot9Doc::SetSaved() {
    SavedContent = EncodeDocumentContent(*this);
}

void CPlot9Doc::NotifyChanged() {
    if (ViewLink != nullptr) {
        ViewLink->DocumentChanged();
    }
}

}  // namespace doc
