// gamepage: the game's own web page, made from the README's player
// sections. The launcher's VISIT WEBSITE buttons open it when the build has
// no web address of its own.
//
//   gamepage <README.md> <page.html> <picture folder name>
//
// It takes the README's "## The game" section up to the next "## "
// heading and writes it as one small HTML page: "###" headings, paragraphs,
// tables, lists, `code`, **bold**, links and pictures, each picture's path
// turned into <picture folder name>/<file name>, the folder the build copies
// the pictures into beside the page. Exit status 1, with a line on standard
// error, when the README cannot be read, has no such section, or the page
// cannot be written.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr const char* kSection = "## The game";

std::string Escaped(const std::string& text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string BaseName(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// `code`, **bold**, ![alt](path) and [text](address) within one line of text.
std::string Inline(const std::string& text, const std::string& pictures) {
  std::string out;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '`') {
      const auto end = text.find('`', i + 1);
      if (end != std::string::npos) {
        out += "<code>" + Escaped(text.substr(i + 1, end - i - 1)) + "</code>";
        i = end + 1;
        continue;
      }
    }
    if (text.compare(i, 2, "**") == 0) {
      const auto end = text.find("**", i + 2);
      if (end != std::string::npos) {
        out += "<strong>" + Inline(text.substr(i + 2, end - i - 2), pictures) + "</strong>";
        i = end + 2;
        continue;
      }
    }
    const bool picture = text.compare(i, 2, "![") == 0;
    if (picture || text[i] == '[') {
      const std::size_t open = i + (picture ? 2 : 1);
      const auto close = text.find("](", open);
      const auto end = close == std::string::npos ? close : text.find(')', close + 2);
      if (end != std::string::npos) {
        const std::string label = text.substr(open, close - open);
        const std::string target = text.substr(close + 2, end - close - 2);
        if (picture) {
          out += "<img src=\"" + Escaped(pictures + "/" + BaseName(target)) + "\" alt=\"" +
                 Escaped(label) + "\">";
        } else if (target.rfind('#', 0) == 0) {
          // The README's other sections are not on the page.
          out += Inline(label, pictures);
        } else {
          out += "<a href=\"" + Escaped(target) + "\">" + Inline(label, pictures) + "</a>";
        }
        i = end + 1;
        continue;
      }
    }
    out += Escaped(std::string(1, text[i]));
    ++i;
  }
  return out;
}

std::vector<std::string> Cells(const std::string& row) {
  std::vector<std::string> cells;
  std::string cell;
  // Between the first and the last bar; a bar inside `code` stays.
  bool code = false;
  for (std::size_t i = row.find('|') + 1; i < row.size(); ++i) {
    if (row[i] == '`') code = !code;
    if (row[i] == '|' && !code) {
      const auto first = cell.find_first_not_of(' ');
      cells.push_back(first == std::string::npos ? "" : cell.substr(first, cell.find_last_not_of(' ') - first + 1));
      cell.clear();
    } else {
      cell += row[i];
    }
  }
  return cells;
}

std::string Table(const std::vector<std::string>& rows, const std::string& pictures) {
  std::string out = "<table>\n";
  for (std::size_t r = 0; r < rows.size(); ++r) {
    // The second row only marks the first as the heading.
    if (r == 1) continue;
    const std::vector<std::string> cells = Cells(rows[r]);
    bool empty = true;
    for (const auto& cell : cells) empty = empty && cell.empty();
    if (r == 0 && empty) continue;
    const char* tag = r == 0 ? "th" : "td";
    out += "<tr>";
    for (const auto& cell : cells) {
      out += std::string("<") + tag + ">" + Inline(cell, pictures) + "</" + tag + ">";
    }
    out += "</tr>\n";
  }
  return out + "</table>\n";
}

std::string Page(const std::vector<std::string>& lines, const std::string& pictures) {
  std::string body;
  std::vector<std::string> block;
  enum class Kind { kNone, kParagraph, kTable, kList } kind = Kind::kNone;
  const auto flush = [&] {
    if (kind == Kind::kParagraph) {
      std::string text;
      for (const auto& line : block) text += (text.empty() ? "" : " ") + line;
      body += "<p>" + Inline(text, pictures) + "</p>\n";
    } else if (kind == Kind::kTable) {
      body += Table(block, pictures);
    } else if (kind == Kind::kList) {
      body += "<ul>\n";
      for (const auto& item : block) body += "<li>" + Inline(item, pictures) + "</li>\n";
      body += "</ul>\n";
    }
    block.clear();
    kind = Kind::kNone;
  };
  for (const std::string& line : lines) {
    const auto first = line.find_first_not_of(' ');
    const std::string text = first == std::string::npos ? "" : line.substr(first);
    if (text.empty()) {
      flush();
    } else if (text.rfind("### ", 0) == 0) {
      flush();
      body += "<h2>" + Inline(text.substr(4), pictures) + "</h2>\n";
    } else if (text[0] == '|') {
      if (kind != Kind::kTable) flush();
      kind = Kind::kTable;
      block.push_back(text);
    } else if (text.rfind("- ", 0) == 0) {
      if (kind != Kind::kList) flush();
      kind = Kind::kList;
      block.push_back(text.substr(2));
    } else if (kind == Kind::kList && first > 0) {
      block.back() += " " + text;
    } else {
      if (kind != Kind::kParagraph) flush();
      kind = Kind::kParagraph;
      block.push_back(text);
    }
  }
  flush();
  return "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
         "<title>Tavik!</title>\n<style>\n"
         "body { font-family: sans-serif; max-width: 60em; margin: 2em auto; padding: 0 1em;"
         " color: #402040; background: #fff0f8; line-height: 1.5; }\n"
         "h1, h2 { color: #c0208a; }\n"
         "table { border-collapse: collapse; margin: 1em 0; }\n"
         "td, th { padding: 0.3em 0.8em; vertical-align: top; }\n"
         "img { max-width: 100%; border: 2px solid #e0a0c8; }\n"
         "code { background: #f8d8ec; padding: 0 0.2em; }\n"
         "</style>\n</head>\n<body>\n<h1>Tavik!</h1>\n" +
         body + "</body>\n</html>\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: gamepage <README.md> <page.html> <picture folder name>\n");
    return 1;
  }
  std::ifstream readme(argv[1]);
  if (!readme) {
    std::fprintf(stderr, "gamepage: cannot read %s\n", argv[1]);
    return 1;
  }
  std::vector<std::string> section;
  bool inside = false;
  for (std::string line; std::getline(readme, line);) {
    if (line.rfind("## ", 0) == 0) {
      if (inside) break;
      inside = line == kSection;
      continue;
    }
    if (inside) section.push_back(line);
  }
  if (section.empty()) {
    std::fprintf(stderr, "gamepage: %s has no \"%s\" section\n", argv[1], kSection);
    return 1;
  }
  std::ofstream page(argv[2], std::ios::binary | std::ios::trunc);
  page << Page(section, argv[3]);
  page.close();
  if (!page) {
    std::fprintf(stderr, "gamepage: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
