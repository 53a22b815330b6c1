/*
 * Turns layout XML into a control tree. BuildLayout expects a Window root element, reads its size
 * and caption attributes, and hands each child element to ReadControl, which recurses depth-first.
 * MakeControl maps an element name to a built-in control or else to the globally registered create
 * callback. Elements nothing can build are skipped along with all their descendants, and children
 * are kept only when their parent is a Box.
 */
#include "kit/LayoutBuilder.h"

#include <QXmlStreamReader>

#include "kit/Box.h"
#include "kit/Button.h"
#include "kit/CheckBox.h"
#include "kit/GlobalManager.h"
#include "kit/Label.h"
#include "kit/Option.h"
#include "kit/Progress.h"
#include "kit/RichEdit.h"

namespace ui {
namespace {

std::unique_ptr<Control> MakeControl(QStringView element) {
  if (element == u"Control") return std::make_unique<Control>();
  if (element == u"Box") return std::make_unique<Box>();
  if (element == u"HBox") return std::make_unique<HBox>();
  if (element == u"VBox") return std::make_unique<VBox>();
  if (element == u"Label") return std::make_unique<Label>();
  if (element == u"Button") return std::make_unique<Button>();
  if (element == u"CheckBox") return std::make_unique<CheckBox>();
  if (element == u"Option") return std::make_unique<Option>();
  if (element == u"RichEdit") return std::make_unique<RichEdit>();
  if (element == u"Progress") return std::make_unique<Progress>();
  // The registered callback is asked only after every built-in name misses; with no callback
  // registered the result is null.
  const CreateControlCallback& create = GlobalManager::GetCreateControlCallback();
  return std::unique_ptr<Control>(create ? create(element.toString().toStdU16String()) : nullptr);
}

// Reads the element the reader stands on, with everything below it; null for an unknown kind.
std::unique_ptr<Control> ReadControl(QXmlStreamReader& reader) {
  std::unique_ptr<Control> control = MakeControl(reader.name());
  if (!control) {
    reader.skipCurrentElement();
    return nullptr;
  }
  for (const QXmlStreamAttribute& attribute : reader.attributes()) {
    control->SetAttribute(attribute.name().toString().toStdU16String(), attribute.value().toString().toStdU16String());
  }
  // Non-box controls still read their child elements so the reader stays in step, but those
  // children are dropped.
  auto* box = dynamic_cast<Box*>(control.get());
  while (reader.readNextStartElement()) {
    std::unique_ptr<Control> child = ReadControl(reader);
    if (child && box) box->Add(std::move(child));
  }
  return control;
}

}  // namespace

std::optional<Layout> BuildLayout(const std::string& xml) {
  QXmlStreamReader reader(QByteArray::fromRawData(xml.data(), static_cast<qsizetype>(xml.size())));
  // An empty document, or a first element not named Window, yields no layout.
  if (!reader.readNextStartElement() || reader.name() != u"Window") return std::nullopt;
  Layout layout;
  layout.size = ParseSize(reader.attributes().value(QLatin1String("size")).toString().toStdU16String());
  layout.caption = ParseRect(reader.attributes().value(QLatin1String("caption")).toString().toStdU16String());
  while (reader.readNextStartElement()) {
    std::unique_ptr<Control> control = ReadControl(reader);
    // Only the first control built becomes the root; later top-level elements are read and then
    // discarded.
    if (control && !layout.root) layout.root = std::move(control);
  }
  // A parse error anywhere, even after the root was found, discards the whole layout.
  if (reader.hasError() || !layout.root) return std::nullopt;
  return layout;
}

}  // namespace ui
