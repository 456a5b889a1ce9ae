// Key codes as the PC BIOS reports them: the character in the low byte, the scan code
// in the high byte, 0 in the low byte for extended keys (function keys, arrows, Alt
// combinations). Mouse clicks are delivered as two extra codes.
#pragma once

#include <cstdint>

namespace win {

using KeyCode = std::uint16_t;

constexpr KeyCode kEnter = 0x1C0D;
constexpr KeyCode kCtrlEnter = 0x1C0A;
constexpr KeyCode kEsc = 0x011B;
constexpr KeyCode kTab = 0x0F09;
constexpr KeyCode kShiftTab = 0x0F00;
constexpr KeyCode kBackspace = 0x0E08;
constexpr KeyCode kSpace = 0x3920;
constexpr KeyCode kCtrlY = 0x1519;

constexpr KeyCode kUp = 0x4800;
constexpr KeyCode kDown = 0x5000;
constexpr KeyCode kLeft = 0x4B00;
constexpr KeyCode kRight = 0x4D00;
constexpr KeyCode kHome = 0x4700;
constexpr KeyCode kEnd = 0x4F00;
constexpr KeyCode kPgUp = 0x4900;
constexpr KeyCode kPgDn = 0x5100;
constexpr KeyCode kIns = 0x5200;
constexpr KeyCode kDel = 0x5300;
constexpr KeyCode kCtrlLeft = 0x7300;
constexpr KeyCode kCtrlRight = 0x7400;
constexpr KeyCode kCtrlHome = 0x7700;
constexpr KeyCode kCtrlEnd = 0x7500;
constexpr KeyCode kCtrlPgUp = 0x8400;
constexpr KeyCode kCtrlPgDn = 0x7600;

constexpr KeyCode kF1 = 0x3B00;
constexpr KeyCode kF2 = 0x3C00;
constexpr KeyCode kF3 = 0x3D00;
constexpr KeyCode kF4 = 0x3E00;
constexpr KeyCode kF5 = 0x3F00;
constexpr KeyCode kF6 = 0x4000;
constexpr KeyCode kF7 = 0x4100;
constexpr KeyCode kF8 = 0x4200;
constexpr KeyCode kF9 = 0x4300;
constexpr KeyCode kF10 = 0x4400;
constexpr KeyCode kF11 = 0x8500;
constexpr KeyCode kF12 = 0x8600;

// Keypad plus and minus (the main keyboard's are CharKey('+') and CharKey('-')).
constexpr KeyCode kPadPlus = 0x4E2B;
constexpr KeyCode kPadMinus = 0x4A2D;

// Alt + letter: the letter's scan code with 0 in the low byte.
constexpr KeyCode kAltA = 0x1E00, kAltB = 0x3000, kAltC = 0x2E00, kAltD = 0x2000,
                  kAltE = 0x1200, kAltF = 0x2100, kAltG = 0x2200, kAltH = 0x2300,
                  kAltI = 0x1700, kAltJ = 0x2400, kAltK = 0x2500, kAltL = 0x2600,
                  kAltM = 0x3200, kAltN = 0x3100, kAltO = 0x1800, kAltP = 0x1900,
                  kAltQ = 0x1000, kAltR = 0x1300, kAltS = 0x1F00, kAltT = 0x1400,
                  kAltU = 0x1600, kAltV = 0x2F00, kAltW = 0x1100, kAltX = 0x2D00,
                  kAltY = 0x1500, kAltZ = 0x2C00;

// Mouse buttons; the cell of the click is MouseRow()/MouseCol() (keyboard.h).
constexpr KeyCode kMouseLeft = 0xD411;
constexpr KeyCode kMouseRight = 0xD412;

// The code a PC keyboard gives for a typed byte: letters, digits and punctuation with
// their scan codes ('s' -> 0x1F73, 'S' -> 0x1F53), control bytes as Ctrl+letter
// (0x19 -> 0x1519) except Backspace, Tab, Enter (CR), Ctrl+Enter (LF) and Esc.
// Bytes without a key of their own (128..255) get scan code 0.
KeyCode CharKey(unsigned char c);

// Alt + the given letter or digit (either case): Alt-X 0x2D00, Alt-1 0x7800.
// 0 for anything else.
KeyCode AltKey(char c);

// The letter or digit of an Alt code, upper case; 0 when the code is not one.
char AltKeyChar(KeyCode key);

// The character byte of a key (low byte); 0 for extended keys.
inline unsigned char KeyChar(KeyCode key) { return static_cast<unsigned char>(key & 0xFF); }
inline unsigned char KeyScan(KeyCode key) { return static_cast<unsigned char>(key >> 8); }

// ASCII upper case of a byte; only a..z change.
inline char AsciiUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

}  // namespace win
