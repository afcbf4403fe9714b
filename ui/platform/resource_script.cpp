// SPDX-License-Identifier: MIT
#include "ui/platform/resource_script.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <utility>

namespace bazvik::platform {

namespace {

bool EqualNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::toupper(static_cast<unsigned char>(x)) ==
                  std::toupper(static_cast<unsigned char>(y));
         });
}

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

enum class TokenKind { kEnd, kName, kNumber, kString, kPunct };

struct Token {
  TokenKind kind = TokenKind::kEnd;
  std::string text;  // name, string contents (unescaped) or the punctuation character
  std::int64_t number = 0;
  int line = 0;
};

class Lexer {
 public:
  explicit Lexer(std::string_view text) : text_(text) {}

  // Reads the next token; false with `error` set when the text is malformed.
  bool Next(Token& token, std::string& error) {
    SkipBlanksAndComments();
    token = Token{};
    token.line = line_;
    if (pos_ >= text_.size()) return true;
    const char c = text_[pos_];
    if (c == '"') return ReadString(token, error);
    if (std::isdigit(static_cast<unsigned char>(c))) return ReadNumber(token, error);
    if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
      const std::size_t start = pos_;
      while (pos_ < text_.size() &&
             (std::isalnum(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == '_')) {
        ++pos_;
      }
      token.kind = TokenKind::kName;
      token.text = std::string(text_.substr(start, pos_ - start));
      return true;
    }
    if (std::string_view(",|-(){}").find(c) != std::string_view::npos) {
      ++pos_;
      token.kind = TokenKind::kPunct;
      token.text = std::string(1, c);
      return true;
    }
    error = "unexpected character '" + std::string(1, c) + "'";
    return false;
  }

  int line() const { return line_; }

 private:
  void SkipBlanksAndComments() {
    while (pos_ < text_.size()) {
      const char c = text_[pos_];
      if (c == '\n') {
        ++line_;
        ++pos_;
      } else if (std::isspace(static_cast<unsigned char>(c))) {
        ++pos_;
      } else if (text_.substr(pos_, 2) == "//") {
        while (pos_ < text_.size() && text_[pos_] != '\n') ++pos_;
      } else if (text_.substr(pos_, 2) == "/*") {
        const std::size_t end = text_.find("*/", pos_ + 2);
        const std::size_t stop = end == std::string_view::npos ? text_.size() : end + 2;
        line_ +=
            static_cast<int>(std::count(text_.begin() + static_cast<std::ptrdiff_t>(pos_),
                                        text_.begin() + static_cast<std::ptrdiff_t>(stop), '\n'));
        pos_ = stop;
      } else {
        return;
      }
    }
  }

  bool ReadNumber(Token& token, std::string& error) {
    int base = 10;
    if (text_.substr(pos_, 2) == "0x" || text_.substr(pos_, 2) == "0X") {
      base = 16;
      pos_ += 2;
    }
    const std::size_t start = pos_;
    while (pos_ < text_.size() && std::isxdigit(static_cast<unsigned char>(text_[pos_]))) ++pos_;
    std::uint64_t value = 0;
    const auto [end, ec] = std::from_chars(text_.data() + start, text_.data() + pos_, value, base);
    if (ec != std::errc() || end != text_.data() + pos_ || start == pos_ || value > 0xFFFFFFFFu) {
      error = "bad number";
      return false;
    }
    if (pos_ < text_.size() && (text_[pos_] == 'L' || text_[pos_] == 'l')) ++pos_;
    token.kind = TokenKind::kNumber;
    token.number = static_cast<std::int64_t>(value);
    return true;
  }

  bool ReadString(Token& token, std::string& error) {
    ++pos_;  // opening quote
    std::string out;
    while (true) {
      if (pos_ >= text_.size() || text_[pos_] == '\n') {
        error = "unterminated string";
        return false;
      }
      const char c = text_[pos_++];
      if (c == '"') {
        if (pos_ < text_.size() && text_[pos_] == '"') {  // "" stands for one quote
          out += '"';
          ++pos_;
          continue;
        }
        break;
      }
      if (c != '\\') {
        out += c;
        continue;
      }
      if (pos_ >= text_.size()) {
        error = "unterminated string";
        return false;
      }
      const char e = text_[pos_++];
      switch (e) {
        case 'r':
          out += '\r';
          break;
        case 'n':
          out += '\n';
          break;
        case 't':
          out += '\t';
          break;
        case 'a':
          out += '\a';
          break;
        case '\\':
          out += '\\';
          break;
        case '"':
          out += '"';
          break;
        case 'x':
        case 'X': {
          unsigned value = 0;
          int digits = 0;
          while (digits < 2 && pos_ < text_.size() &&
                 std::isxdigit(static_cast<unsigned char>(text_[pos_]))) {
            const char h =
                static_cast<char>(std::tolower(static_cast<unsigned char>(text_[pos_++])));
            value = value * 16 + static_cast<unsigned>(h <= '9' ? h - '0' : h - 'a' + 10);
            ++digits;
          }
          if (digits == 0) {
            error = "bad \\x escape";
            return false;
          }
          out += static_cast<char>(value);
          break;
        }
        default:
          if (e >= '0' && e <= '7') {
            unsigned value = static_cast<unsigned>(e - '0');
            int digits = 1;
            while (digits < 3 && pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '7') {
              value = value * 8 + static_cast<unsigned>(text_[pos_++] - '0');
              ++digits;
            }
            if (value > 0xFF) {
              error = "octal escape beyond one byte";
              return false;
            }
            out += static_cast<char>(value);
          } else {
            error = std::string("unknown escape \\") + e;
            return false;
          }
      }
    }
    token.kind = TokenKind::kString;
    token.text = std::move(out);
    return true;
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  int line_ = 1;
};

class Parser {
 public:
  explicit Parser(std::string_view text) : lexer_(text) {}

  ResourceScriptResult Parse() {
    ResourceScript script;
    if (!Advance()) return Failure();
    while (token_.kind != TokenKind::kEnd) {
      if (token_.kind != TokenKind::kName) return Fail("a resource name was expected");
      const std::string name = token_.text;
      if (!Advance()) return Failure();
      if (token_.kind != TokenKind::kName) return Fail("a resource type was expected");
      if (EqualNoCase(token_.text, "DIALOG")) {
        DialogTemplate dialog;
        dialog.name = name;
        if (!Advance() || !ReadDialog(dialog)) return Failure();
        script.dialogs.push_back(std::move(dialog));
      } else if (EqualNoCase(token_.text, "ICON")) {
        if (!Advance() || !SkipMemoryOptions()) return Failure();
        if (token_.kind != TokenKind::kString) return Fail("an icon file name was expected");
        script.icons.push_back(IconResource{name, token_.text});
        if (!Advance()) return Failure();
      } else {
        return Fail("unknown resource type " + token_.text);
      }
    }
    return ResourceScriptResult{std::move(script), {}};
  }

 private:
  bool Advance() {
    std::string error;
    if (!lexer_.Next(token_, error)) return SetError(error);
    return true;
  }

  bool SetError(const std::string& what) {
    if (error_.empty())
      error_ = "line " + std::to_string(token_.line ? token_.line : lexer_.line()) + ": " + what;
    return false;
  }

  ResourceScriptResult Fail(const std::string& what) {
    SetError(what);
    return Failure();
  }
  ResourceScriptResult Failure() { return ResourceScriptResult{std::nullopt, error_}; }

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
    const std::int64_t n = negative ? -token_.number : token_.number;
    if (n < -32768 || n > 65535) return SetError("number out of range");
    value = static_cast<int>(n);
    return Advance();
  }

  // term: [NOT] (name | number | '(' expression ')'); expression: term { '|' term }.
  bool ReadStyle(StyleBits& bits) {
    bits = 0;
    while (true) {
      bool negate = false;
      if (IsName("NOT")) {
        negate = true;
        if (!Advance()) return false;
      }
      StyleBits term = 0;
      if (token_.kind == TokenKind::kNumber) {
        term = static_cast<StyleBits>(token_.number);
      } else if (token_.kind == TokenKind::kName) {
        const auto it = std::find_if(kStyleNames.begin(), kStyleNames.end(),
                                     [this](const NamedStyle& s) { return s.name == token_.text; });
        if (it == kStyleNames.end()) {
          const bool unsupported =
              std::find(kUnsupportedStyleNames.begin(), kUnsupportedStyleNames.end(),
                        token_.text) != kUnsupportedStyleNames.end();
          return SetError((unsupported ? "style " + token_.text + " is not supported"
                                       : "unknown style " + token_.text));
        }
        term = it->bits;
      } else if (IsPunct('(')) {
        if (!Advance() || !ReadStyle(term)) return false;
        if (!IsPunct(')')) return SetError("')' was expected");
      } else {
        return SetError("a style was expected");
      }
      bits = negate ? (bits & ~term) : (bits | term);
      if (!Advance()) return false;
      if (!IsPunct('|')) return true;
      if (!Advance()) return false;
    }
  }

  bool ReadText(std::string& text) {
    if (token_.kind != TokenKind::kString && token_.kind != TokenKind::kName) {
      return SetError("a text was expected");
    }
    text = token_.text;
    return Advance();
  }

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
        if (token_.kind != TokenKind::kString) return SetError("a caption text was expected");
        if (!ReadText(dialog.caption)) return false;
      } else if (IsName("MENU")) {
        if (!Advance() || !ReadText(dialog.menuName)) return false;
      } else if (IsName("FONT")) {
        if (!Advance() || !ReadInteger(dialog.fontPointSize) || !Expect(',')) return false;
        if (token_.kind != TokenKind::kString) return SetError("a font name was expected");
        if (!ReadText(dialog.fontName)) return false;
      } else {
        return SetError(token_.kind == TokenKind::kEnd ? "BEGIN was expected"
                                                       : "unknown dialog statement " + token_.text);
      }
    }
    if (!Advance()) return false;
    while (!IsName("END") && !IsPunct('}')) {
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
      control.id = ControlIdFromWord(static_cast<std::uint32_t>(control.id));
      dialog.controls.push_back(std::move(control));
    }
    return Advance();
  }

  Lexer lexer_;
  Token token_;
  std::string error_;
};

template <typename T>
const T* FindByName(const std::vector<T>& items, std::string_view name) {
  const auto it = std::find_if(items.begin(), items.end(),
                               [name](const T& item) { return EqualNoCase(item.name, name); });
  return it == items.end() ? nullptr : &*it;
}

}  // namespace

const DialogTemplate* ResourceScript::FindDialog(std::string_view name) const {
  return FindByName(dialogs, name);
}

const IconResource* ResourceScript::FindIcon(std::string_view name) const {
  return FindByName(icons, name);
}

ResourceScriptResult ParseResourceScript(std::string_view text) {
  return Parser(text).Parse();
}

}  // namespace bazvik::platform
