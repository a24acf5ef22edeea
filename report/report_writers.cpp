// Markdown and HTML from the report blocks. Markdown tables need their cells free of "|" and
// line breaks, HTML its texts escaped; the words are the blocks' own in both.
#include <string_view>

#include "report/report_blocks.h"

namespace report {

namespace {

// Turns the report's blocks into Markdown, into an HTML page, or into a bare list of texts for
// comparing the two. Each of the three public functions walks the blocks once in their order and
// appends to its result, keeping no state between calls. The helpers above them build one table
// row at a time and treat the characters that would break a cell or be read as HTML.
std::string MarkdownCell(std::string_view text) {
    std::string cell;
    for (char c : text) {
        if (c == '|') {
            // A bare bar would start a new column, so it gets a backslash; a line break would end
            // the row, so it becomes a space.
            cell += "\\|";
        } else if (c == '\n') {
            cell += ' ';
        } else {
            cell += c;
        }
    }
    return cell;
}

std::string MarkdownRow(const std::vector<std::string>& cells) {
    std::string row = "|";
    for (const std::string& c : cells) {
        row += ' ';
        row += MarkdownCell(c);
        row += " |";
    }
    return row + "\n";
}

// Reads the source text once, so the ampersand of an entity just written is not escaped again. The
// bytes of multi-byte UTF-8 characters match no case and pass unchanged.
std::string Escaped(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// The cells are escaped but the tag is written as given, so it must be a plain element name.
std::string HtmlRow(const std::vector<std::string>& cells, const char* tag) {
    std::string row = "<tr>";
    for (const std::string& c : cells) {
        row += std::string("<") + tag + ">" + Escaped(c) + "</" + tag + ">";
    }
    return row + "</tr>\n";
}

}  // namespace

std::string WriteMarkdown(const ReportBlocks& report) {
    std::string text;
    for (const Block& b : report.Blocks) {
        switch (b.Kind) {
            case BlockKind::Title:
                text += "# " + b.Text + "\n\n";
                break;
            case BlockKind::Heading:
                text += "## " + b.Text + "\n\n";
                break;
            case BlockKind::Paragraph:
            case BlockKind::Chart:
                text += b.Text + "\n\n";
                break;
            case BlockKind::Table: {
                text += MarkdownRow(b.Header);
                text += "|";
                // The delimiter row must have as many cells as the header, or GitHub does not see
                // a table; two columns give "| --- | --- |".
                for (std::size_t i = 0; i < b.Header.size(); ++i) {
                    text += " --- |";
                }
                text += "\n";
                for (const auto& row : b.Rows) {
                    text += MarkdownRow(row);
                }
                text += "\n";
                break;
            }
        }
    }
    return text;
}

std::string WriteHtml(const ReportBlocks& report) {
    // The page's head takes its title from the report's own field, while the visible heading comes
    // from a Title block. The style is inline, so the page needs no other file.
    std::string text = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" +
                       Escaped(report.Title) +
                       "</title>\n<style>body{font-family:sans-serif;max-width:50em}"
                       "table{border-collapse:collapse}td,th{border:1px solid #999;padding:2px 6px;"
                       "text-align:left}</style></head>\n<body>\n";
    for (const Block& b : report.Blocks) {
        switch (b.Kind) {
            case BlockKind::Title:
                text += "<h1>" + Escaped(b.Text) + "</h1>\n";
                break;
            case BlockKind::Heading:
                text += "<h2>" + Escaped(b.Text) + "</h2>\n";
                break;
            case BlockKind::Paragraph:
            case BlockKind::Chart:
                text += "<p>" + Escaped(b.Text) + "</p>\n";
                break;
            case BlockKind::Table:
                text += "<table>\n" + HtmlRow(b.Header, "th");
                for (const auto& row : b.Rows) {
                    text += HtmlRow(row, "td");
                }
                text += "</table>\n";
                break;
        }
    }
    return text + "</body></html>\n";
}

std::vector<std::string> ReportTexts(const ReportBlocks& report) {
    std::vector<std::string> texts;
    for (const Block& b : report.Blocks) {
        if (b.Kind == BlockKind::Table) {
            // Header cells come first, then each row from left to right, unescaped: two columns
            // and three rows give eight entries.
            texts.insert(texts.end(), b.Header.begin(), b.Header.end());
            for (const auto& row : b.Rows) {
                texts.insert(texts.end(), row.begin(), row.end());
            }
        } else {
            texts.push_back(b.Text);
        }
    }
    return texts;
}

}  // namespace report
