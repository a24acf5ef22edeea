// The plan report as a sequence of blocks (headings, paragraphs, tables, the chart's place),
// which the Markdown, HTML and PDF writers all lay out, so that every form carries the same text.
#pragma once

#include <string>
#include <vector>

namespace report {

enum class BlockKind {
    Title,      // the report's title, once, first
    Heading,    // a section
    Paragraph,  // running text
    Table,      // Header and Rows
    Chart,      // where the chart is drawn; Text describes it
};

struct Block {
    BlockKind Kind = BlockKind::Paragraph;
    std::string Text;
    std::vector<std::string> Header;
    std::vector<std::vector<std::string>> Rows;
};

struct ReportBlocks {
    std::string Title;
    std::vector<Block> Blocks;
};

// The same blocks as Markdown (GitHub tables) and as a standalone HTML page (UTF-8, every text
// escaped).
std::string WriteMarkdown(const ReportBlocks& report);
std::string WriteHtml(const ReportBlocks& report);

// The report's text as a reader sees it, whatever the form: each block's texts and cells in
// order, one per line, so that forms can be compared.
std::vector<std::string> ReportTexts(const ReportBlocks& report);

}  // namespace report
