#pragma once

// Pixel geometry of the kit, in window coordinates.
namespace ui {

struct UiRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
  bool operator==(const UiRect& other) const {
    return left == other.left && top == other.top && right == other.right && bottom == other.bottom;
  }
};

struct UiSize {
  int width = 0;
  int height = 0;
};

// A control's wanted width or height: a number of pixels, or one of these.
enum : int { kSizeStretch = -1, kSizeAuto = -2 };

enum class HorAlign { kLeft, kCenter, kRight };
enum class VerAlign { kTop, kCenter, kBottom };

}  // namespace ui
