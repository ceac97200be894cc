// Writes the manual page quillby.6 from the same text as `quillby --help`:
//   quillby-manpage VERSION OUT
#include <cctype>
#include <cstdio>
#include <fstream>
#include <string>

#include "app/help_text.h"

namespace {

// Text as roff reads it: backslashes and hyphens escaped, no line taken for a request.
std::string roff(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\\')
      out += "\\e";
    else if (c == '-')
      out += "\\-";
    else
      out += c;
  }
  if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out = "\\&" + out;
  return out;
}

std::string upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// An option's name in bold and its argument in italics; other terms in bold.
std::string term(const std::string& text) {
  const std::size_t blank = text.find(' ');
  if (text.rfind("--", 0) != 0 || blank == std::string::npos) return "\\fB" + roff(text) + "\\fR";
  return "\\fB" + roff(text.substr(0, blank)) + "\\fR \\fI" + roff(text.substr(blank + 1)) + "\\fR";
}

void items(std::ofstream& out, std::span<const HelpItem> list) {
  for (const HelpItem& item : list)
    out << ".TP\n" << term(item.term) << "\n" << roff(item.text) << "\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: quillby-manpage VERSION OUT\n");
    return 2;
  }
  // The name line is a phrase: "quillby - an early-reading game ...".
  std::string summary = HelpSummary();
  summary[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(summary[0])));
  if (summary.back() == '.') summary.pop_back();
  std::ofstream out(argv[2]);
  out << ".TH QUILLBY 6 \"\" \"Quillby " << roff(argv[1]) << "\" \"Games\"\n"
      << ".SH NAME\nquillby \\- " << roff(summary) << "\n"
      << ".SH SYNOPSIS\n.B quillby\n[\\fIOPTION\\fR]...\n"
      << ".SH DESCRIPTION\nA child signs in, walks from a painted main menu into four reading "
         "activities, earns rewards and levels, and hears every word spoken.\n"
      << ".SH OPTIONS\n";
  items(out, HelpOptions());
  for (const HelpSection& section : HelpSections()) {
    out << ".SH \"" << roff(upper(section.title)) << "\"\n";
    if (*section.intro) out << roff(section.intro) << "\n";
    items(out, section.items);
  }
  out.close();
  if (!out) {
    std::fprintf(stderr, "quillby-manpage: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
