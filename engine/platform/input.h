// Polled input: keys, typed characters, mouse, focus and the terminate
// request. Main thread only. Every read polls the system first.
//
// Key codes are Windows virtual-key numbers (Escape 27, Enter 13,
// Backspace 8, Tab 9, P 80, M 77...). Mouse buttons: 1 left, 2 right,
// 3 middle. Mouse positions are in the 1024x768 frame.
#pragma once

#include <vector>

namespace vexel::platform {

enum KeyCode : int {
  kKeyBackspace = 8,
  kKeyTab = 9,
  kKeyEnter = 13,
  kKeyShift = 16,
  kKeyControl = 17,
  kKeyAlt = 18,
  kKeyPause = 19,
  kKeyEscape = 27,
  kKeySpace = 32,
  kKeyPageUp = 33,
  kKeyPageDown = 34,
  kKeyEnd = 35,
  kKeyHome = 36,
  kKeyLeft = 37,
  kKeyUp = 38,
  kKeyRight = 39,
  kKeyDown = 40,
  kKeyInsert = 45,
  kKeyDelete = 46,
  kKey0 = 48,
  kKeyA = 65,
  kKeyM = 77,
  kKeyP = 80,
  kKeyNumpad0 = 96,
  kKeyF1 = 112,
  kKeyLimit = 256,
};

// Adds the polled-input hook (priority 0) to event emission. The display's
// first opening calls it; calling it again has no effect.
void EnablePolledInput();
bool PolledInputEnabled();

// Hits of the key since the last read of it; reading clears the count.
int KeyHit(int code);
bool KeyDown(int code);
// The next typed character (Latin-1 code, or 8, 9, 13, 27), 0 if none.
int GetChar();
// Clears key hit counts, held keys and the typed queue.
void FlushKeys();

int MouseX();
int MouseY();
// Where the pointer was when a button went down.
struct MousePoint {
  int x = 0;
  int y = 0;
};
// Hits of the button since the last read of it; reading clears the count
// and the hits' points.
int MouseHit(int button);
// How many of a button's latest hits keep their points until read.
inline constexpr int kMouseHitPointLimit = 16;
// Where each hit of the button since the last read of it was made, oldest
// first; reading clears them and the count. The pointer may have moved on
// since.
std::vector<MousePoint> MouseHitPoints(int button);
// A typed character or a hit of a mouse button.
struct Press {
  // The character, as GetChar gives it; 0 for a hit.
  int typed = 0;
  // Where a hit was made.
  MousePoint point;
};
// Every character typed and every hit of the button since the last read of
// them, in the order the player made them, keys and hits alike, taken in
// one poll; reading clears the typed queue and the button's hits, their
// points and their count. A flood of hits keeps only its latest points, as
// MouseHitPoints does.
std::vector<Press> TakePresses(int button);
bool MouseDown(int button);
void FlushMouse();
// Moves the pointer; the position reads back at once.
void MoveMouse(int x, int y);
void ShowMouse();
void HideMouse();
// Keeps the pointer inside the game's window (or lets it go again).
void GrabMouse(bool grab);

// True while the game's window has no focus.
bool AppSuspended();
// True once the system asked the program to end; reading clears it.
bool AppTerminate();

}  // namespace vexel::platform
