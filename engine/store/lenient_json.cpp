// The forgiving reader: containers are walked by hand (at most maxDepth levels deep), each
// string and scalar token is handed to the strict parser on its own, and a token that fails
// is skipped to the next separator of its container.
#include "engine/store/lenient_json.hpp"

#include <cmath>

namespace pk {
namespace {

using Json = nlohmann::json;

std::string pointerStep(const std::string& key) {
  std::string out = "/";
  for (char c : key) {
    if (c == '~') {
      out += "~0";
    } else if (c == '/') {
      out += "~1";
    } else {
      out += c;
    }
  }
  return out;
}

class Reader {
 public:
  Reader(const std::string& text, int maxDepth, std::vector<std::string>& damaged)
      : s_(text), maxDepth_(maxDepth), damaged_(damaged) {}

  void skipSpace() {
    while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\t' || s_[i_] == '\n' || s_[i_] == '\r'))
      ++i_;
  }
  bool atEnd() const { return i_ >= s_.size(); }
  char peek() const { return s_[i_]; }

  // A value whose containers sit at level `depth` and below; nothing when it is damaged
  // beyond use (then `pointer` is recorded). A container cut short comes back as far as it
  // reads, recorded too.
  std::optional<Json> value(int depth, const std::string& pointer) {
    skipSpace();
    if (atEnd()) return damage(pointer);
    const char c = peek();
    if (c == '{' || c == '[') {
      if (depth > maxDepth_) {
        skipValue();
        return damage(pointer);
      }
      return c == '{' ? object(depth, pointer) : list(depth, pointer);
    }
    if (c == '"') {
      std::optional<Json> text = stringToken();
      if (!text) return damage(pointer);
      return text;
    }
    return scalar(pointer);
  }

 private:
  std::optional<Json> damage(const std::string& pointer) {
    damaged_.push_back(pointer);
    return std::nullopt;
  }

  // Moves past one value's text without reading it: to the next ',' ']' or '}' of the
  // container it stands in (or the end), minding strings and nested brackets.
  void skipValue() {
    int nesting = 0;
    while (i_ < s_.size()) {
      const char c = s_[i_];
      if (c == '"') {
        skipString();
        continue;
      }
      if (c == '{' || c == '[') {
        ++nesting;
      } else if (c == '}' || c == ']') {
        if (nesting == 0) return;
        --nesting;
      } else if (c == ',' && nesting == 0) {
        return;
      }
      ++i_;
    }
  }

  // From an opening quote to just past its closing one (or the end); false when cut short.
  bool skipString() {
    ++i_;
    while (i_ < s_.size()) {
      if (s_[i_] == '\\') {
        i_ += 2;
      } else if (s_[i_] == '"') {
        ++i_;
        return true;
      } else {
        ++i_;
      }
    }
    i_ = s_.size();
    return false;
  }

  std::optional<Json> stringToken() {
    const size_t from = i_;
    if (!skipString()) return std::nullopt;
    Json parsed = Json::parse(s_.begin() + static_cast<std::ptrdiff_t>(from),
                              s_.begin() + static_cast<std::ptrdiff_t>(i_), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_string()) return std::nullopt;
    return parsed;
  }

  std::optional<Json> scalar(const std::string& pointer) {
    const size_t from = i_;
    while (i_ < s_.size()) {
      const char c = s_[i_];
      if (c == ',' || c == ']' || c == '}' || c == ' ' || c == '\t' || c == '\n' || c == '\r' ||
          c == '{' || c == '[' || c == '"' || c == ':')
        break;
      ++i_;
    }
    if (i_ == from) {
      skipValue();
      return damage(pointer);
    }
    Json parsed = Json::parse(s_.begin() + static_cast<std::ptrdiff_t>(from),
                              s_.begin() + static_cast<std::ptrdiff_t>(i_), nullptr, false);
    if (parsed.is_discarded() || parsed.is_structured() ||
        (parsed.is_number_float() && !std::isfinite(parsed.get<double>()))) {
      return damage(pointer);
    }
    return parsed;
  }

  enum class After { More, Closed, End };

  // After a member or an entry: More when another follows (the ',' is consumed), Closed at
  // the closing `close` (consumed), End when the text runs out. Text that belongs to neither
  // damages `pointer` (and sets `damagedHere`) and is skipped.
  After next(char close, const std::string& pointer, bool& damagedHere) {
    while (true) {
      skipSpace();
      if (atEnd()) return After::End;
      if (peek() == ',') {
        ++i_;
        return After::More;
      }
      if (peek() == close) {
        ++i_;
        return After::Closed;
      }
      if (!damagedHere) damaged_.push_back(pointer);
      damagedHere = true;
      // A stray closing bracket of the other kind would stop skipValue where it stands.
      if (peek() == '}' || peek() == ']') ++i_;
      skipValue();
    }
  }

  std::optional<Json> object(int depth, const std::string& pointer) {
    ++i_;  // '{'
    Json out = Json::object();
    skipSpace();
    if (!atEnd() && peek() == '}') {
      ++i_;
      return out;
    }
    while (true) {
      skipSpace();
      std::optional<Json> key;
      if (!atEnd() && peek() == '"') key = stringToken();
      skipSpace();
      After after;
      if (!key || atEnd() || peek() != ':') {
        // A member without a readable name: nothing to name it by, only to step over.
        skipValue();
        bool ignored = true;
        after = next('}', pointer, ignored);
      } else {
        ++i_;  // ':'
        const std::string name = key->get<std::string>();
        const std::string at = pointer + pointerStep(name);
        std::optional<Json> member = value(depth + 1, at);
        bool trailing = false;
        after = next('}', at, trailing);
        if (member && !trailing) {
          out[name] = std::move(*member);
        } else {
          out.erase(name);  // an earlier member of the same name is no better
        }
      }
      if (after == After::Closed) return out;
      if (after == After::End) {
        damaged_.push_back(pointer);  // cut short: kept as far as it reads
        return out;
      }
    }
  }

  std::optional<Json> list(int depth, const std::string& pointer) {
    ++i_;  // '['
    Json out = Json::array();
    skipSpace();
    if (!atEnd() && peek() == ']') {
      ++i_;
      return out;
    }
    while (true) {
      const std::string at = pointer + "/" + std::to_string(out.size());
      std::optional<Json> entry = value(depth + 1, at);
      bool trailing = false;
      const After after = next(']', at, trailing);
      out.push_back(entry && !trailing ? std::move(*entry) : Json());
      if (after == After::Closed) return out;
      if (after == After::End) {
        damaged_.push_back(pointer);
        return out;
      }
    }
  }

  const std::string& s_;
  size_t i_ = 0;
  int maxDepth_;
  std::vector<std::string>& damaged_;
};

}  // namespace

std::optional<LenientRead> readLenientObject(const std::string& text, int maxDepth) {
  LenientRead out;
  Reader reader(text, maxDepth, out.damaged);
  reader.skipSpace();
  if (reader.atEnd() || reader.peek() != '{' || maxDepth < 1) return std::nullopt;
  std::optional<Json> value = reader.value(1, "");
  if (!value || !value->is_object()) return std::nullopt;
  out.value = std::move(*value);
  return out;
}

}  // namespace pk
