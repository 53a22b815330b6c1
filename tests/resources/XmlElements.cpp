/*
 * Parses XML with Qt's stream reader into a flat list of start elements in document order, each
 * with its attributes decoded to strings. Attribute finds one by name. On any reader error the
 * result carries only the error text.
 */
#include "tests/resources/XmlElements.h"

#include <QByteArray>
#include <QXmlStreamReader>

namespace testing_xml {

const std::string* Element::Attribute(std::string_view key) const {
  // Linear search; the first attribute with the key wins, nullptr when none.
  for (const auto& [k, v] : attributes)
    if (k == key) return &v;
  return nullptr;
}

XmlElements ReadElements(std::string_view text) {
  QXmlStreamReader reader(QByteArray(text.data(), static_cast<qsizetype>(text.size())));
  XmlElements read;
  // Stops at the first error (Invalid) or once the reader is at the end.
  while (reader.readNext() != QXmlStreamReader::Invalid && !reader.atEnd()) {
    if (!reader.isStartElement()) continue;
    Element element{reader.name().toString().toStdString(), {}};
    for (const QXmlStreamAttribute& attribute : reader.attributes())
      element.attributes.emplace_back(attribute.name().toString().toStdString(),
                                      attribute.value().toString().toStdString());
    read.elements.push_back(std::move(element));
  }
  // Elements gathered before an error are dropped, so callers get all or nothing.
  if (reader.hasError()) return {reader.errorString().toStdString(), {}};
  return read;
}

}  // namespace testing_xml
