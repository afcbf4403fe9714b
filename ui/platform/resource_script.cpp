// SPDX-License-Identifier: MIT
#include "ui/platform/resource_script.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <optional>
#include <utility>

namespace bazvik::platform {

namespace {

// Same length first, then byte by byte through std::toupper, so "dialog" equals "DIALOG". Each
// char is cast to unsigned char because std::toupper must not receive a negative value.
bool EqualNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::toupper(static_cast<unsigned char>(x)) ==
                  std::toupper(static_cast<unsigned char>(y));
         });
}

// One row of the style table: the exact spelling a template uses and the bits it adds.
struct NamedStyle {
  std::string_view name;
  StyleBits bits;
};

// Every style name that a template may use, each honoured by the dialog factory or its control
// classes. WS_GROUP and WS_MINIMIZEBOX share a bit, as do WS_TABSTOP and WS_MAXIMIZEBOX: which
// one is meant depends on the window. WS_CHILD, WS_CLIPSIBLINGS and WS_CLIPCHILDREN say what Qt
// widgets always are, DS_SETFONT goes with the FONT line, and a dialog without WS_THICKFRAME has
// the fixed frame of DS_MODALFRAME. WS_GROUP starts a group of controls; the classic dialog
// manager uses groups only to move between buttons by arrow keys, and in our templates only
// static texts start one.
constexpr std::array kStyleNames = {
    NamedStyle{"WS_OVERLAPPED", WS_OVERLAPPED},
    NamedStyle{"WS_POPUP", WS_POPUP},
    NamedStyle{"WS_CHILD", WS_CHILD},
    NamedStyle{"WS_VISIBLE", WS_VISIBLE},
    NamedStyle{"WS_DISABLED", WS_DISABLED},
    NamedStyle{"WS_CLIPSIBLINGS", WS_CLIPSIBLINGS},
    NamedStyle{"WS_CLIPCHILDREN", WS_CLIPCHILDREN},
    NamedStyle{"WS_CAPTION", WS_CAPTION},
    NamedStyle{"WS_BORDER", WS_BORDER},
    NamedStyle{"WS_DLGFRAME", WS_DLGFRAME},
    NamedStyle{"WS_SYSMENU", WS_SYSMENU},
    NamedStyle{"WS_THICKFRAME", WS_THICKFRAME},
    NamedStyle{"WS_GROUP", WS_GROUP},
    NamedStyle{"WS_TABSTOP", WS_TABSTOP},
    NamedStyle{"WS_MINIMIZEBOX", WS_MINIMIZEBOX},
    NamedStyle{"WS_MAXIMIZEBOX", WS_MAXIMIZEBOX},
    NamedStyle{"DS_SETFONT", DS_SETFONT},
    NamedStyle{"DS_MODALFRAME", DS_MODALFRAME},
    NamedStyle{"ES_LEFT", ES_LEFT},
    NamedStyle{"ES_CENTER", ES_CENTER},
    NamedStyle{"ES_RIGHT", ES_RIGHT},
    NamedStyle{"ES_AUTOHSCROLL", ES_AUTOHSCROLL},
    NamedStyle{"ES_READONLY", ES_READONLY},
    NamedStyle{"SS_LEFT", SS_LEFT},
    NamedStyle{"SS_CENTER", SS_CENTER},
    NamedStyle{"SS_RIGHT", SS_RIGHT},
    NamedStyle{"SS_ICON", SS_ICON},
    NamedStyle{"SS_NOPREFIX", SS_NOPREFIX},
    NamedStyle{"BS_PUSHBUTTON", BS_PUSHBUTTON},
    NamedStyle{"BSS_GROUP", BSS_GROUP},
    NamedStyle{"BSS_HDIP", BSS_HDIP},
    NamedStyle{"BSS_VDIP", BSS_VDIP},
    NamedStyle{"BSS_RAISED", BSS_RAISED},
    NamedStyle{"BSS_CAPTION", BSS_CAPTION},
};

// Styles of the classic platform that nothing here realises: a template naming one is refused
// rather than shown differently from what it asks for.
constexpr std::array<std::string_view, 16> kUnsupportedStyleNames = {
    "WS_MINIMIZE",    "WS_MAXIMIZE",      "WS_VSCROLL",   "WS_HSCROLL",
    "DS_ABSALIGN",    "DS_SYSMODAL",      "DS_LOCALEDIT", "DS_NOIDLEMSG",
    "ES_MULTILINE",   "ES_UPPERCASE",     "ES_LOWERCASE", "ES_PASSWORD",
    "ES_AUTOVSCROLL", "BS_DEFPUSHBUTTON", "BS_GROUPBOX",  "WS_ICONIC"};

// kPunct covers only the seven characters ",|-(){}"; kEnd is what Next gives once the text is used
// up.
enum class TokenKind { kEnd, kName, kNumber, kString, kPunct };

struct Token {
  TokenKind kind = TokenKind::kEnd;
  std::string text;  // name, string contents (unescaped) or the punctuation character
  std::int64_t number = 0;
  int line = 0;    // where the token begins, counting from 1
  int column = 0;  // in bytes, counting from 1
};

// What is wrong at `token`, the token being read or the last one read.
Error ErrorAt(const Token& token, std::string what) {
  // Errors from ReadString carry no position, so Next passes them through here to tag them with
  // where the token began.
  return Error{std::move(what), token.line, token.column};
}

// Turns script text into tokens one at a time. It keeps only a view of the text, so the text must
// outlive the lexer. pos_ is the read position; line_ and lineStart_ give each token its line and
// column.
class Lexer {
 public:
  explicit Lexer(std::string_view text) : text_(text) {}

  // The next token (kEnd at the end of the text), or what is malformed there.
  Result<Token> Next() {
    SkipBlanksAndComments();
    Token token;
    token.line = line_;
    // Column counts bytes from the start of the line: a line starting at offset 40 with a token at
    // offset 43 gives column 4.
    token.column = static_cast<int>(pos_ - lineStart_) + 1;
    // At the end of the text the default kEnd token is returned, with the end's position, so
    // "BEGIN was expected" can point there.
    if (pos_ >= text_.size()) return token;
    const char c = text_[pos_];
    if (c == '"') {
      Result<std::string> text = ReadString();
      if (!text) return ErrorAt(token, text.error().message);
      token.kind = TokenKind::kString;
      token.text = std::move(*text);
      return token;
    }
    // Only a digit starts a number: a minus sign is a kPunct token, which the parser's ReadInteger
    // joins to the number after it.
    if (std::isdigit(static_cast<unsigned char>(c))) {
      const std::optional<std::int64_t> number = ReadNumber();
      if (!number) return ErrorAt(token, "bad number");
      token.kind = TokenKind::kNumber;
      token.number = *number;
      return token;
    }
    // Keywords, style names and bare texts are all kName; the parser decides what each one means.
    if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
      const std::size_t start = pos_;
      while (pos_ < text_.size() &&
             (std::isalnum(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == '_')) {
        ++pos_;
      }
      token.kind = TokenKind::kName;
      token.text = std::string(text_.substr(start, pos_ - start));
      return token;
    }
    if (std::string_view(",|-(){}").find(c) != std::string_view::npos) {
      ++pos_;
      token.kind = TokenKind::kPunct;
      token.text = std::string(1, c);
      return token;
    }
    // Any other character, such as a stray ';', stops the whole script.
    return ErrorAt(token, "unexpected character '" + std::string(1, c) + "'");
  }

 private:
  void SkipBlanksAndComments() {
    while (pos_ < text_.size()) {
      const char c = text_[pos_];
      // Newlines are handled before std::isspace so that the line count moves forward.
      if (c == '\n') {
        NewLineAt(pos_);
        ++pos_;
      } else if (std::isspace(static_cast<unsigned char>(c))) {
        ++pos_;
      } else if (text_.substr(pos_, 2) == "//") {
        while (pos_ < text_.size() && text_[pos_] != '\n') ++pos_;
      } else if (text_.substr(pos_, 2) == "/*") {
        // An unclosed block comment runs to the end of the text without an error.
        const std::size_t end = text_.find("*/", pos_ + 2);
        const std::size_t stop = end == std::string_view::npos ? text_.size() : end + 2;
        for (; pos_ < stop; ++pos_) {
          if (text_[pos_] == '\n') NewLineAt(pos_);
        }
      } else {
        return;
      }
    }
  }

  // lineStart_ is set one past the newline, so the first byte of the new line is column 1.
  void NewLineAt(std::size_t position) {
    ++line_;
    lineStart_ = position + 1;
  }

  // A decimal or 0x hexadecimal number of 32 bits at most, with an optional L after it; nothing
  // when the digits do not make one.
  std::optional<std::int64_t> ReadNumber() {
    int base = 10;
    if (text_.substr(pos_, 2) == "0x" || text_.substr(pos_, 2) == "0X") {
      base = 16;
      pos_ += 2;
    }
    const std::size_t start = pos_;
    while (pos_ < text_.size() && std::isxdigit(static_cast<unsigned char>(text_[pos_]))) ++pos_;
    std::uint64_t value = 0;
    const auto [end, ec] = std::from_chars(text_.data() + start, text_.data() + pos_, value, base);
    // start == pos_ covers a bare "0x" with no digits. Values above 32 bits are refused, so parser
    // arithmetic on the int64 cannot overflow.
    if (ec != std::errc() || end != text_.data() + pos_ || start == pos_ || value > 0xFFFFFFFFu) {
      return std::nullopt;
    }
    // The L suffix is accepted and ignored.
    if (pos_ < text_.size() && (text_[pos_] == 'L' || text_[pos_] == 'l')) ++pos_;
    return static_cast<std::int64_t>(value);
  }

  // The contents of the string whose opening quote is at the read position, its escapes
  // resolved; the read position ends after the closing quote. A string ends on its line.
  Result<std::string> ReadString() {
    ++pos_;  // opening quote
    std::string out;
    while (true) {
      // A newline or the end of the text before the closing quote is an error: strings never span
      // lines.
      if (pos_ >= text_.size() || text_[pos_] == '\n') return Error{"unterminated string"};
      const char c = text_[pos_++];
      if (c == '"') {
        // Inside a string, "" stands for one quote; a lone quote closes the string.
        if (pos_ < text_.size() && text_[pos_] == '"') {  // "" stands for one quote
          out += '"';
          ++pos_;
          continue;
        }
        return out;
      }
      if (c != '\\') {
        out += c;
        continue;
      }
      const Result<char> escaped = ReadEscape();
      if (!escaped) return escaped.error();
      out += *escaped;
    }
  }

  // The byte that the escape after a backslash stands for.
  Result<char> ReadEscape() {
    // A backslash that is the last byte of the text.
    if (pos_ >= text_.size()) return Error{"unterminated string"};
    const char e = text_[pos_++];
    switch (e) {
      case 'r':
        return '\r';
      case 'n':
        return '\n';
      case 't':
        return '\t';
      case 'a':
        return '\a';
      case '\\':
        return '\\';
      case '"':
        return '"';
      case 'x':
      case 'X':
        return ReadHexEscape();
      default:
        // Any octal digit, 0 included, starts an octal escape.
        if (e >= '0' && e <= '7') return ReadOctalEscape(e);
        return Error{std::string("unknown escape \\") + e};
    }
  }

  // \xh or \xhh, after the x.
  Result<char> ReadHexEscape() {
    // At most two hex digits are read, so in "\x1F2" the 2 is an ordinary character.
    unsigned value = 0;
    int digits = 0;
    while (digits < 2 && pos_ < text_.size() &&
           std::isxdigit(static_cast<unsigned char>(text_[pos_]))) {
      const char h = static_cast<char>(std::tolower(static_cast<unsigned char>(text_[pos_++])));
      value = value * 16 + static_cast<unsigned>(h <= '9' ? h - '0' : h - 'a' + 10);
      ++digits;
    }
    if (digits == 0) return Error{"bad \\x escape"};
    return static_cast<char>(value);
  }

  // \o, \oo or \ooo, whose first digit `first` has been read.
  Result<char> ReadOctalEscape(char first) {
    // Up to three octal digits: "\101" is 65, but "\777" is 511 and is refused.
    unsigned value = static_cast<unsigned>(first - '0');
    int digits = 1;
    while (digits < 3 && pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '7') {
      value = value * 8 + static_cast<unsigned>(text_[pos_++] - '0');
      ++digits;
    }
    if (value > 0xFF) return Error{"octal escape beyond one byte"};
    return static_cast<char>(value);
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  int line_ = 1;
  // Offset of the first byte of line_; Next subtracts it from pos_ to get the column.
  std::size_t lineStart_ = 0;  // where line_ begins in the text
};

// A recursive reader with one token of lookahead in token_. Each step starts on its first token
// and leaves token_ on the first token after what it read. Steps give false on the first fault,
// and Parse then returns failure_.
class Parser {
 public:
  explicit Parser(std::string_view text) : lexer_(text) {}

  Result<ResourceScript> Parse() {
    ResourceScript script;
    // Loads the first token; an empty or comment-only text gives an empty script.
    if (!Advance()) return *failure_;
    while (token_.kind != TokenKind::kEnd) {
      if (token_.kind != TokenKind::kName) return Fail("a resource name was expected");
      const std::string name = token_.text;
      if (!Advance()) return *failure_;
      if (token_.kind != TokenKind::kName) return Fail("a resource type was expected");
      if (EqualNoCase(token_.text, "DIALOG")) {
        DialogTemplate dialog;
        dialog.name = name;
        // ReadDialog ends by moving past END, so the loop finds the next resource name in token_.
        if (!Advance() || !ReadDialog(dialog)) return *failure_;
        script.dialogs.push_back(std::move(dialog));
      } else if (EqualNoCase(token_.text, "ICON")) {
        if (!Advance() || !SkipMemoryOptions()) return *failure_;
        if (token_.kind != TokenKind::kString) return Fail("an icon file name was expected");
        // Icons are kept by name with their file name only; nothing is loaded here.
        script.icons.push_back(IconResource{name, token_.text});
        if (!Advance()) return *failure_;
      } else {
        return Fail("unknown resource type " + token_.text);
      }
    }
    return script;
  }

 private:
  // The reading steps below give false when the script is malformed; failure_ then says where
  // and how.
  bool Advance() {
    Result<Token> next = lexer_.Next();
    if (!next) {
      // A lexer fault is always stored here, so the calls above return at once.
      failure_ = next.error();
      return false;
    }
    token_ = std::move(*next);
    return true;
  }

  bool SetError(std::string what) {
    // Only the first fault is kept; any later SetError from a caller that is unwinding would
    // describe a follow-on fault.
    if (!failure_) failure_ = ErrorAt(token_, std::move(what));
    return false;
  }

  Error Fail(std::string what) {
    SetError(std::move(what));
    // For Parse, which must return an Error, not a bool.
    return *failure_;
  }

  // token_.text[0] is safe: a kPunct token always holds exactly one character.
  bool IsPunct(char c) const { return token_.kind == TokenKind::kPunct && token_.text[0] == c; }
  bool IsName(std::string_view name) const {
    return token_.kind == TokenKind::kName && EqualNoCase(token_.text, name);
  }

  bool Expect(char c) {
    if (!IsPunct(c)) return SetError(std::string("'") + c + "' was expected");
    return Advance();
  }

  // Memory options of old scripts (PRELOAD, MOVEABLE, DISCARDABLE, ...) mean nothing here.
  bool SkipMemoryOptions() {
    static constexpr std::array<std::string_view, 6> kOptions = {"PRELOAD",  "LOADONCALL",  "FIXED",
                                                                 "MOVEABLE", "DISCARDABLE", "PURE"};
    // Any number of options, in any order, are skipped; a name outside the list ends the loop and
    // is left for the caller.
    while (token_.kind == TokenKind::kName &&
           std::any_of(kOptions.begin(), kOptions.end(),
                       [this](std::string_view o) { return EqualNoCase(token_.text, o); })) {
      if (!Advance()) return false;
    }
    return true;
  }

  bool ReadInteger(int& value) {
    bool negative = false;
    if (IsPunct('-')) {
      negative = true;
      if (!Advance()) return false;
    }
    if (token_.kind != TokenKind::kNumber) return SetError("a number was expected");
    // A minus joins the number even with blanks between them: "- 5" reads as -5.
    const std::int64_t n = negative ? -token_.number : token_.number;
    // -32768 to 65535 lets 16-bit values be written as signed or unsigned: 65535 passes, 70000
    // fails.
    if (n < -32768 || n > 65535) return SetError("number out of range");
    value = static_cast<int>(n);
    return Advance();
  }

  // term: [NOT] (name | number | '(' expression ')'); expression: term { '|' term }.
  bool ReadStyle(StyleBits& bits) {
    bits = 0;
    while (true) {
      // NOT clears the term's bits from what has been gathered so far, so order matters: "WS_POPUP
      // | WS_VISIBLE | NOT WS_VISIBLE" gives WS_POPUP alone, but "NOT WS_VISIBLE | WS_VISIBLE"
      // keeps WS_VISIBLE.
      bool negate = false;
      if (IsName("NOT")) {
        negate = true;
        if (!Advance()) return false;
      }
      StyleBits term = 0;
      if (token_.kind == TokenKind::kNumber) {
        // A number term is used as its raw bits; the lexer keeps numbers within 32 bits.
        term = static_cast<StyleBits>(token_.number);
      } else if (token_.kind == TokenKind::kName) {
        // Style names are compared case-sensitively, unlike keywords such as DIALOG or NOT.
        const auto it = std::find_if(kStyleNames.begin(), kStyleNames.end(),
                                     [this](const NamedStyle& s) { return s.name == token_.text; });
        if (it == kStyleNames.end()) {
          // A known unsupported style gets its own message, apart from a misspelt or unknown name.
          const bool unsupported =
              std::find(kUnsupportedStyleNames.begin(), kUnsupportedStyleNames.end(),
                        token_.text) != kUnsupportedStyleNames.end();
          return SetError((unsupported ? "style " + token_.text + " is not supported"
                                       : "unknown style " + token_.text));
        }
        term = it->bits;
      } else if (IsPunct('(')) {
        // The inner ReadStyle stops on the first token after its last term that is not '|', which
        // must be ')'.
        if (!Advance() || !ReadStyle(term)) return false;
        if (!IsPunct(')')) return SetError("')' was expected");
      } else {
        return SetError("a style was expected");
      }
      bits = negate ? (bits & ~term) : (bits | term);
      // Moves past the term's last token: the name, the number or the closing ')'.
      if (!Advance()) return false;
      if (!IsPunct('|')) return true;
      if (!Advance()) return false;
    }
  }

  bool ReadText(std::string& text) {
    // Accepts a quoted string or a bare name, so CLASS and MENU may name their target without
    // quotes.
    if (token_.kind != TokenKind::kString && token_.kind != TokenKind::kName) {
      return SetError("a text was expected");
    }
    text = token_.text;
    return Advance();
  }

  // Called on the token after DIALOG: optional memory options, x, y, cx, cy, header statements,
  // then the controls. BEGIN and '{' are interchangeable, as are END and '}'.
  bool ReadDialog(DialogTemplate& dialog) {
    if (!SkipMemoryOptions()) return false;
    if (!ReadInteger(dialog.x) || !Expect(',') || !ReadInteger(dialog.y) || !Expect(',') ||
        !ReadInteger(dialog.cx) || !Expect(',') || !ReadInteger(dialog.cy)) {
      return false;
    }
    while (!IsName("BEGIN") && !IsPunct('{')) {
      if (IsName("STYLE")) {
        if (!Advance() || !ReadStyle(dialog.style)) return false;
      } else if (IsName("CLASS")) {
        if (!Advance() || !ReadText(dialog.className)) return false;
      } else if (IsName("CAPTION")) {
        if (!Advance()) return false;
        // A caption must be quoted, unlike CLASS or MENU.
        if (token_.kind != TokenKind::kString) return SetError("a caption text was expected");
        if (!ReadText(dialog.caption)) return false;
      } else if (IsName("MENU")) {
        if (!Advance() || !ReadText(dialog.menuName)) return false;
      } else if (IsName("FONT")) {
        if (!Advance() || !ReadInteger(dialog.fontPointSize) || !Expect(',')) return false;
        if (token_.kind != TokenKind::kString) return SetError("a font name was expected");
        if (!ReadText(dialog.fontName)) return false;
      } else {
        // Reaching the end of the text here means the body never began.
        return SetError(token_.kind == TokenKind::kEnd ? "BEGIN was expected"
                                                       : "unknown dialog statement " + token_.text);
      }
    }
    if (!Advance()) return false;
    while (!IsName("END") && !IsPunct('}')) {
      // The body accepts only the generic CONTROL form: text, id, class, style, x, y, cx, cy.
      if (!IsName("CONTROL")) {
        return SetError(token_.kind == TokenKind::kEnd
                            ? "END was expected"
                            : "CONTROL was expected, not " + token_.text);
      }
      ControlTemplate control;
      if (!Advance() || !ReadText(control.text) || !Expect(',') || !ReadInteger(control.id) ||
          !Expect(',') || !ReadText(control.className) || !Expect(',') ||
          !ReadStyle(control.style) || !Expect(',') || !ReadInteger(control.x) || !Expect(',') ||
          !ReadInteger(control.y) || !Expect(',') || !ReadInteger(control.cx) || !Expect(',') ||
          !ReadInteger(control.cy)) {
        return false;
      }
      // Ids are folded to signed 16 bits, so -1 and 65535 both become kNoControlId, and 40000
      // becomes -25536.
      control.id = ControlIdFromWord(static_cast<std::uint32_t>(control.id));
      dialog.controls.push_back(std::move(control));
    }
    // Moves past END or '}', leaving token_ on the next resource name.
    return Advance();
  }

  Lexer lexer_;
  Token token_;
  std::optional<Error> failure_;  // the first fault found
};

// The first item whose name matches without regard to case, so with duplicate names the earlier
// one wins; nullptr when none matches. The pointer points into `items` and stays valid only while
// that vector is not changed.
template <typename T>
const T* FindByName(const std::vector<T>& items, std::string_view name) {
  const auto it = std::find_if(items.begin(), items.end(),
                               [name](const T& item) { return EqualNoCase(item.name, name); });
  return it == items.end() ? nullptr : &*it;
}

}  // namespace

const DialogTemplate* ResourceScript::FindDialog(std::string_view name) const {
  // Dialog names match without regard to case, as the resource types do.
  return FindByName(dialogs, name);
}

const IconResource* ResourceScript::FindIcon(std::string_view name) const {
  // Icon names also match without regard to case.
  return FindByName(icons, name);
}

Result<ResourceScript> ParseResourceScript(std::string_view text) {
  // Parsing stops at the first fault: the result is either the whole script or one Error with its
  // line and column, never part of a script.
  return Parser(text).Parse();
}

}  // namespace bazvik::platform
