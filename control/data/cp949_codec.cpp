#include "control/data/cp949_codec.h"

#include <QtEndian>

#include <cerrno>
#include <iconv.h>

namespace control {

namespace {

// One converter per thread and direction: iconv handles carry state, and
// opening one per field would cost more than the conversion.
class Converter {
 public:
  Converter(const char* to, const char* from) : m_handle(iconv_open(to, from)) {}
  ~Converter() {
    if (ok()) iconv_close(m_handle);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  bool ok() const { return m_handle != reinterpret_cast<iconv_t>(-1); }
  iconv_t handle() const { return m_handle; }
  void reset() const { iconv(m_handle, nullptr, nullptr, nullptr, nullptr); }

 private:
  iconv_t m_handle;
};

}  // namespace

QString DecodeCp949(const char* bytes, std::size_t size) {
  thread_local const Converter converter("UTF-16LE", "CP949");
  if (!converter.ok()) return QString(qsizetype(size), QChar::ReplacementCharacter);
  converter.reset();
  std::string utf16(size * 2 + 8, '\0');  // every CP949 byte gives at most one unit
  char* in = const_cast<char*>(bytes);
  std::size_t inLeft = size;
  char* out = utf16.data();
  std::size_t outLeft = utf16.size();
  while (inLeft > 0) {
    if (iconv(converter.handle(), &in, &inLeft, &out, &outLeft) != static_cast<std::size_t>(-1)) break;
    if (errno == E2BIG) break;  // cannot happen with the size above
    // EILSEQ or EINVAL (cut at the end): one replacement, then go on. For a
    // pair CP949 leaves unassigned at the very end (A2 E8), glibc moves past
    // the pair before refusing it: nothing is left to step over then.
    if (inLeft > 0) {
      ++in;
      --inLeft;
    }
    if (outLeft < 2) break;
    *out++ = static_cast<char>(0xFD);
    *out++ = static_cast<char>(0xFF);
    outLeft -= 2;
    converter.reset();
  }
  const std::size_t units = (utf16.size() - outLeft) / 2;
  QString text(qsizetype(units), Qt::Uninitialized);
  for (std::size_t k = 0; k < units; ++k) {
    text[qsizetype(k)] = QChar(qFromLittleEndian<quint16>(utf16.data() + 2 * k));
  }
  return text;
}

std::string EncodeCp949(const QString& text) {
  thread_local const Converter converter("CP949", "UTF-8");
  if (!converter.ok()) return {};
  converter.reset();
  QByteArray utf8 = text.toUtf8();
  std::string result(static_cast<std::size_t>(utf8.size()) * 2 + 8, '\0');
  char* in = utf8.data();
  std::size_t inLeft = static_cast<std::size_t>(utf8.size());
  char* out = result.data();
  std::size_t outLeft = result.size();
  if (iconv(converter.handle(), &in, &inLeft, &out, &outLeft) == static_cast<std::size_t>(-1)) return {};
  result.resize(result.size() - outLeft);
  return result;
}

}  // namespace control
