// SPDX-License-Identifier: MIT
// The numbers of the classic dialog platform that Bazvik's window code speaks in: message numbers,
// window, control and dialog styles, button identifiers, menu flags, system commands, help
// commands and message-box styles. Used by every file of ui/ and by the resource script reader.
#pragma once

#include <cstdint>

namespace bazvik::platform {

using MessageNumber = std::uint32_t;
using StyleBits = std::uint32_t;

// Messages, by number.
inline constexpr MessageNumber WM_SETTEXT = 0x000C;
inline constexpr MessageNumber WM_CLOSE = 0x0010;
inline constexpr MessageNumber WM_KEYDOWN = 0x0100;
inline constexpr MessageNumber WM_INITDIALOG = 0x0110;
inline constexpr MessageNumber WM_COMMAND = 0x0111;
inline constexpr MessageNumber WM_SYSCOMMAND = 0x0112;
inline constexpr MessageNumber WM_TIMER = 0x0113;

// Virtual keys that window code looks at (the WM_KEYDOWN message's first parameter).
inline constexpr std::uint32_t VK_BACK = 0x08;
inline constexpr std::uint32_t VK_TAB = 0x09;
inline constexpr std::uint32_t VK_RETURN = 0x0D;
inline constexpr std::uint32_t VK_ESCAPE = 0x1B;
inline constexpr std::uint32_t VK_SPACE = 0x20;
inline constexpr std::uint32_t VK_LEFT = 0x25;
inline constexpr std::uint32_t VK_RIGHT = 0x27;
inline constexpr std::uint32_t VK_DELETE = 0x2E;
inline constexpr std::uint32_t VK_F1 = 0x70;

// Button and command identifiers.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDHELP_BUTTON = 998;  // the custom-control library's Help button
inline constexpr int kNoControlId = -1;    // labels, icons: controls nobody addresses

// Control identifiers travel as 16-bit words (in WM_COMMAND, in templates): 0x8000 to 0xFFFF
// stand for -32768 to -1, so that the word 0xFFFF is kNoControlId.
constexpr int ControlIdFromWord(std::uint32_t word) {
  const int id = static_cast<int>(word & 0xFFFFU);
  return id >= 0x8000 ? id - 0x10000 : id;
}
constexpr std::uint32_t WordFromControlId(int id) {
  return static_cast<std::uint32_t>(id) & 0xFFFFU;
}

// Edge of an icon at its natural size, in pixels: template icons and message-box icons.
inline constexpr int kIconPixels = 32;

// Window styles.
inline constexpr StyleBits WS_OVERLAPPED = 0x00000000;
inline constexpr StyleBits WS_POPUP = 0x80000000;
inline constexpr StyleBits WS_CHILD = 0x40000000;
inline constexpr StyleBits WS_MINIMIZE = 0x20000000;
inline constexpr StyleBits WS_VISIBLE = 0x10000000;
inline constexpr StyleBits WS_DISABLED = 0x08000000;
inline constexpr StyleBits WS_CLIPSIBLINGS = 0x04000000;
inline constexpr StyleBits WS_CLIPCHILDREN = 0x02000000;
inline constexpr StyleBits WS_MAXIMIZE = 0x01000000;
inline constexpr StyleBits WS_CAPTION = 0x00C00000;
inline constexpr StyleBits WS_BORDER = 0x00800000;
inline constexpr StyleBits WS_DLGFRAME = 0x00400000;
inline constexpr StyleBits WS_VSCROLL = 0x00200000;
inline constexpr StyleBits WS_HSCROLL = 0x00100000;
inline constexpr StyleBits WS_SYSMENU = 0x00080000;
inline constexpr StyleBits WS_THICKFRAME = 0x00040000;
inline constexpr StyleBits WS_GROUP = 0x00020000;
inline constexpr StyleBits WS_TABSTOP = 0x00010000;
inline constexpr StyleBits WS_MINIMIZEBOX = 0x00020000;  // same bit as WS_GROUP, on top windows
inline constexpr StyleBits WS_MAXIMIZEBOX = 0x00010000;  // same bit as WS_TABSTOP, on top windows

// Dialog styles.
inline constexpr StyleBits DS_ABSALIGN = 0x01;
inline constexpr StyleBits DS_SYSMODAL = 0x02;
inline constexpr StyleBits DS_LOCALEDIT = 0x20;
inline constexpr StyleBits DS_SETFONT = 0x40;
inline constexpr StyleBits DS_MODALFRAME = 0x80;
inline constexpr StyleBits DS_NOIDLEMSG = 0x100;

// Edit control styles.
inline constexpr StyleBits ES_LEFT = 0x0000;
inline constexpr StyleBits ES_CENTER = 0x0001;
inline constexpr StyleBits ES_RIGHT = 0x0002;
inline constexpr StyleBits ES_MULTILINE = 0x0004;
inline constexpr StyleBits ES_UPPERCASE = 0x0008;
inline constexpr StyleBits ES_LOWERCASE = 0x0010;
inline constexpr StyleBits ES_PASSWORD = 0x0020;
inline constexpr StyleBits ES_AUTOVSCROLL = 0x0040;
inline constexpr StyleBits ES_AUTOHSCROLL = 0x0080;
inline constexpr StyleBits ES_READONLY = 0x0800;

// Static control styles: the low four bits are the kind, the rest are flags.
inline constexpr StyleBits SS_LEFT = 0x00;
inline constexpr StyleBits SS_CENTER = 0x01;
inline constexpr StyleBits SS_RIGHT = 0x02;
inline constexpr StyleBits SS_ICON = 0x03;
inline constexpr StyleBits SS_KIND_MASK = 0x0F;
inline constexpr StyleBits SS_NOPREFIX = 0x80;

// Button styles (plain "button" class).
inline constexpr StyleBits BS_PUSHBUTTON = 0x00;
inline constexpr StyleBits BS_DEFPUSHBUTTON = 0x01;
inline constexpr StyleBits BS_GROUPBOX = 0x07;

// Shade styles of the custom-control library's BorShade.
inline constexpr StyleBits BSS_GROUP = 0x0001;  // sunken group frame
inline constexpr StyleBits BSS_HDIP = 0x0002;   // horizontal dividing line
inline constexpr StyleBits BSS_VDIP = 0x0003;   // vertical dividing line
inline constexpr StyleBits BSS_KIND_MASK = 0x000F;
inline constexpr StyleBits BSS_RAISED = 0x0004;   // raised instead of sunken
inline constexpr StyleBits BSS_CAPTION = 0x8000;  // framed

// Menu flags.
inline constexpr std::uint32_t MF_STRING = 0x0000;
inline constexpr std::uint32_t MF_BYCOMMAND = 0x0000;
inline constexpr std::uint32_t MF_ENABLED = 0x0000;
inline constexpr std::uint32_t MF_GRAYED = 0x0001;
inline constexpr std::uint32_t MF_DISABLED = 0x0002;
inline constexpr std::uint32_t MF_CHECKED = 0x0008;
inline constexpr std::uint32_t MF_BYPOSITION = 0x0400;
inline constexpr std::uint32_t MF_SEPARATOR = 0x0800;

// System commands (WM_SYSCOMMAND's first parameter) of the standard system menu.
inline constexpr std::uint32_t SC_SIZE = 0xF000;
inline constexpr std::uint32_t SC_MOVE = 0xF010;
inline constexpr std::uint32_t SC_MINIMIZE = 0xF020;
inline constexpr std::uint32_t SC_MAXIMIZE = 0xF030;
inline constexpr std::uint32_t SC_CLOSE = 0xF060;
inline constexpr std::uint32_t SC_RESTORE = 0xF120;

// Window-class words (SetClassWord's index).
inline constexpr int GCW_HICON = -14;  // the class icon

// Help viewer commands.
inline constexpr std::uint32_t HELP_QUIT = 0x0002;
inline constexpr std::uint32_t HELP_KEY = 0x0101;

// Message-box styles: the buttons in the low four bits, the icon in the next four.
inline constexpr std::uint32_t MB_OK = 0x0000;
inline constexpr std::uint32_t MB_ICONSTOP = 0x0010;
inline constexpr std::uint32_t MB_ICONQUESTION = 0x0020;
inline constexpr std::uint32_t MB_ICONEXCLAMATION = 0x0030;
inline constexpr std::uint32_t MB_ICONINFORMATION = 0x0040;
inline constexpr std::uint32_t MB_ICONMASK = 0x00F0;

}  // namespace bazvik::platform
