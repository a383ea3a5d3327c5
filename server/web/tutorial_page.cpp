/*
 * Turns a small part of markdown into HTML and wraps the tutorial text in a page. Lines are read
 * one at a time: each adds to the open paragraph or table, or closes it and starts something else.
 * Text goes through Escape before Inline adds its tags; the other way round, those tags would be
 * escaped and shown as text.
 */
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "web/web_host.h"

namespace arx::server {

namespace {

// The included file supplies the string itself at build time, so showing the page reads no file.
constexpr const char* HOW_TO_PLAY =
#include "how_to_play.inc"
    ;

std::string Escape(const std::string& text) {
  // One pass over the input, so the '&' of an added "&lt;" is not escaped again.
  std::string out;
  for (const char c : text) {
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

// **bold** and `code`, on text already escaped.
std::string Inline(const std::string& text) {
  std::string out;
  // Stars inside a code span stay as they are: "**a `b**`" becomes "<b>a <code>b**</code></b>".
  // Bold cannot open or close within code, so an unclosed code span is the inner one and is closed
  // first below.
  bool bold = false, code = false;
  for (size_t i = 0; i < text.size(); ++i) {
    if (!code && text.compare(i, 2, "**") == 0) {
      out += bold ? "</b>" : "<b>";
      bold = !bold;
      ++i;
    } else if (text[i] == '`') {
      out += code ? "</code>" : "<code>";
      code = !code;
    } else {
      out += text[i];
    }
  }
  if (code) out += "</code>";
  if (bold) out += "</b>";
  return out;
}

// The row must start with a bar, which is dropped unseen. "| a | b |" gives "a" and "b"; a blank
// cell is kept as empty text so that later cells stay in their columns.
std::vector<std::string> Cells(const std::string& row) {
  std::vector<std::string> cells;
  std::string inner = row.substr(1);
  if (!inner.empty() && inner.back() == '|') inner.pop_back();
  std::string cell;
  std::istringstream in(inner);
  while (std::getline(in, cell, '|')) {
    const size_t first = cell.find_first_not_of(' ');
    const size_t last = cell.find_last_not_of(' ');
    cells.push_back(first == std::string::npos ? "" : cell.substr(first, last - first + 1));
  }
  return cells;
}

}  // namespace

std::string MarkdownToHtml(const std::string& markdown) {
  std::string html, paragraph;
  bool inTable = false, headerRow = false;
  auto endParagraph = [&] {
    if (!paragraph.empty()) html += "<p>" + Inline(Escape(paragraph)) + "</p>\n";
    paragraph.clear();
  };
  auto endTable = [&] {
    if (inTable) html += "</table>\n";
    inTable = false;
  };
  std::istringstream in(markdown);
  for (std::string line; std::getline(in, line);) {
    // Without this, a blank line with a Windows line ending would not count as empty and
    // paragraphs would run together.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.starts_with('|')) {
      endParagraph();
      if (!inTable) {
        html += "<table>\n";
        inTable = headerRow = true;
      }
      // Skips the rule under the header, such as "|---|:--:|", which has nothing but these
      // characters.
      if (line.find_first_not_of("|-: ") == std::string::npos) continue;
      const char* tag = headerRow ? "th" : "td";
      html += "<tr>";
      for (const std::string& cell : Cells(line))
        html += std::string("<") + tag + ">" + Inline(Escape(cell)) + "</" + tag + ">";
      html += "</tr>\n";
      // Only the table's first printed row gets th cells.
      headerRow = false;
      continue;
    }
    endTable();
    if (line.starts_with('#')) {
      endParagraph();
      // The index of the first other character is the number of hashes: "### Trade" gives 3 and so
      // h3. HTML stops at h6, hence the cap.
      const size_t level = std::min<size_t>(line.find_first_not_of('#'), 6);
      const std::string tag = "h" + std::to_string(level);
      html += "<" + tag + ">" + Inline(Escape(line.substr(line.find_first_not_of("# ")))) + "</" +
              tag + ">\n";
    } else if (line.empty()) {
      endParagraph();
    } else {
      // Lines in a row form one paragraph, with a space where the line break was.
      if (!paragraph.empty()) paragraph += ' ';
      paragraph += line;
    }
  }
  // The text may end without a blank line, so whichever of the two is still open is closed here.
  endParagraph();
  endTable();
  return html;
}

std::string TutorialPage() {
  return "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Arx tutorial</title>"
         "</head><body>\n" +
         MarkdownToHtml(HOW_TO_PLAY) + "</body></html>\n";
}

}  // namespace arx::server
