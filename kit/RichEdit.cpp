/*
 * Backs the edit control with a QLineEdit created on the window's native surface once the control
 * has a window. Until then the text lives in text_. SetWindow creates the field lazily and
 * restyles it with the font and text colour, and SetPos places it. LineEditHost tracks the field
 * through a QPointer, so if the surface deletes it first edit() returns null, and each caller
 * checks for that.
 */
#include "kit/RichEdit.h"

#include <QLineEdit>
#include <QPalette>
#include <QPointer>
#include <QWidget>

#include "kit/GlobalManager.h"
#include "kit/Painting.h"
#include "kit/Window.h"

namespace ui {

// The field belongs to the window's surface, which may delete it first.
class LineEditHost {
 public:
  explicit LineEditHost(QWidget* surface) : edit_(new QLineEdit(surface)) {
    edit_->setFrame(false);
    QPalette palette = edit_->palette();
    // A transparent base lets the control's own painted background show through the field.
    palette.setColor(QPalette::Base, Qt::transparent);
    edit_->setPalette(palette);
    edit_->setAutoFillBackground(false);
    edit_->show();
  }
  // Deleting a null pointer does nothing, so this stays harmless when the surface has already
  // removed the field.
  ~LineEditHost() { delete edit_.data(); }

  QLineEdit* edit() const { return edit_.data(); }

 private:
  QPointer<QLineEdit> edit_;
};

RichEdit::RichEdit() = default;

RichEdit::~RichEdit() = default;

std::u16string RichEdit::GetText() const {
  // Once a field exists, its live text, which the user may have edited, wins over the stored copy.
  if (field_ && field_->edit()) return field_->edit()->text().toStdU16String();
  return text_;
}

QWidget* RichEdit::NativeField() const { return field_ ? field_->edit() : nullptr; }

void RichEdit::SetText(const std::u16string& text) {
  text_ = text;
  if (field_ && field_->edit()) field_->edit()->setText(QString::fromStdU16String(text));
}

void RichEdit::SetAttribute(const std::u16string& name, const std::u16string& value) {
  // Always one line of plain text, whatever "multiline" and "rich" say.
  if (name == u"text") SetText(value);
  else if (name == u"font") font_ = value;
  else if (name == u"normaltextcolor") textColor_ = ParseColor(value);
  else return Control::SetAttribute(name, value);
  // Reapplies the font and colour to an existing field; with no window yet it returns without
  // creating one.
  SetWindow(GetWindow());  // restyles the field
}

void RichEdit::SetPos(const UiRect& pos) {
  Control::SetPos(pos);
  if (!field_ || !field_->edit()) return;
  const UiRect& p = GetPadding();
  // The field lies on the native window, in which the client area may begin further in.
  const int inset = GetWindow() ? GetWindow()->GetClientInset() : 0;
  field_->edit()->setGeometry(inset + pos.left + p.left, inset + pos.top + p.top,
                              std::max(0, pos.Width() - p.left - p.right),
                              std::max(0, pos.Height() - p.top - p.bottom));
}

void RichEdit::SetWindow(Window* window) {
  Control::SetWindow(window);
  auto* surface = window ? static_cast<QWidget*>(window->GetHWND()) : nullptr;
  if (!surface) return;
  if (!field_) {
    field_ = std::make_unique<LineEditHost>(surface);
    // The field starts with whatever text was set before it existed.
    field_->edit()->setText(QString::fromStdU16String(text_));
  }
  QLineEdit* edit = field_->edit();
  if (!edit) return;
  edit->setFont(MakeFont(GlobalManager::GetFont(font_)));
  QPalette palette = edit->palette();
  // Without a colour attribute the text is opaque black.
  palette.setColor(QPalette::Text, ToQColor(textColor_.value_or(0xFF000000u)));
  edit->setPalette(palette);
  SetPos(GetPos());
}

}  // namespace ui
