// The variable, label, constant and literal tables of one compile run.
#include <cstring>

#include "compiler/compiler.h"
#include "compiler/messages.h"
#include "image/operands.h"
#include "image/byte_order.h"

namespace qv::compiler {
namespace {

// The tables are byte areas of this size in the format's own compiler; their limits (and the
// errors at them) are kept by counting the bytes the records would take.
constexpr std::size_t kTableBytes = 32000;
constexpr std::size_t kIntConstantCapacity = 4000;
constexpr std::size_t kLongConstantCapacity = 1000;
constexpr std::size_t kSingleConstantCapacity = 4000;
constexpr std::size_t kLiteralPoolBytes = 12800;
constexpr std::size_t kLiteralTableBytes = 3200;


bool SameArrayLocality(uint8_t a, uint8_t b) {
  return image::IsArrayKind(a) && image::IsArrayKind(b) &&
         image::IsLocalKind(a) == image::IsLocalKind(b);
}

// A new record may start up to [margin] bytes before the end of its byte area; a record that
// would not fit there with the area's end mark (a length of 0, two bytes) is refused too, so
// a long name cannot run past the area.
bool RecordFits(std::size_t used, std::size_t record, std::size_t margin) {
  return used <= kTableBytes - margin && used + record + 2 <= kTableBytes;
}

bool KindsMatch(uint8_t record_kind, uint8_t kind) {
  if (image::IsArrayKind(kind)) return SameArrayLocality(record_kind, kind);
  return record_kind == kind;
}

// The name of a text up to its end, a "[" or a line feed.
std::string_view NameOf(std::string_view text) {
  std::size_t end = text.find_first_of("[\n");
  return end == std::string_view::npos ? text : text.substr(0, end);
}

}  // namespace

uint8_t Compiler::VariableKindOf(std::string_view name) const {
  uint8_t kind = image::kSingleVar;
  std::size_t type_at = name.find_last_of("%&$");
  if (type_at != std::string_view::npos) {
    char t = name[type_at];
    kind = t == '%' ? image::kIntVar : t == '&' ? image::kLongVar : image::kStringVar;
  }
  // ERR is the one predefined variable, global single 0 everywhere: a procedure must see the
  // error its program trapped (as a new local it would always read 0).
  if (kind == image::kSingleVar && NameOf(name) == "ERR") return kind;
  return sub_state ? static_cast<uint8_t>(kind + image::kLocalOffset) : kind;
}

uint8_t Compiler::ArrayKindOf(std::string_view name) const {
  uint8_t kind = image::kSingleElem;
  std::string_view n = NameOf(name);
  if (!n.empty()) {
    char t = n.back();
    if (t == '$') kind = image::kStringElem;
    else if (t == '%') kind = image::kIntElem;
    else if (t == '&') kind = image::kLongElem;
  }
  return sub_state ? static_cast<uint8_t>(kind + image::kLocalOffset) : kind;
}

VariableLookup Compiler::LookupVariable(std::string_view text, uint8_t kind) const {
  if (!text.empty() && (text[0] == '~' || text[0] == '|')) return {true, 0};
  std::string_view name = NameOf(text);
  uint16_t index = 0;
  for (const auto& r : variables) {
    if (!KindsMatch(r.kind, kind)) continue;
    if (r.name == name) return {true, index};
    ++index;
  }
  return {false, index};
}

void Compiler::AddVariable(std::string_view text, uint8_t kind) {
  if (!text.empty() && text[0] == '(') text.remove_prefix(1);
  std::size_t lf = text.find('\n');
  if (lf != std::string_view::npos) text = text.substr(0, lf);
  std::string_view name = NameOf(text);
  if (!RecordFits(variable_bytes_, 4 + name.size() + 1, 20)) {
    FatalError(kErrVariableSpace);
    return;
  }
  variable_bytes_ += 4 + name.size() + 1;
  variables.push_back({static_cast<uint8_t>(sub_state), kind, std::string(name)});
}

uint16_t Compiler::VariableIndex(std::string_view name, uint8_t kind) {
  VariableLookup found = LookupVariable(name, kind);
  if (found.found) return found.index;
  AddVariable(name, kind);
  return LookupVariable(name, kind).index;
}

uint16_t Compiler::CountVariables(uint8_t kind) const {
  uint16_t n = 0;
  for (const auto& r : variables)
    if (r.kind == kind) ++n;
  return n;
}

void Compiler::SetArrayDimensions(uint8_t kind, uint16_t index, int count) {
  auto& dims = array_dims_[image::IsLocalKind(kind) ? 1 : 0];
  if (dims.size() <= index) dims.resize(index + 1u, 0);
  dims[index] = static_cast<uint8_t>(count < 0 ? 0 : count > 255 ? 255 : count);
}

int Compiler::ArrayDimensions(uint8_t kind, uint16_t index) const {
  const auto& dims = array_dims_[image::IsLocalKind(kind) ? 1 : 0];
  return index < dims.size() ? dims[index] : 0;
}

void Compiler::RemoveLocalVariables() {
  std::erase_if(variables, [](const VariableRecord& r) { return r.scope != 0; });
  variable_bytes_ = 0;
  for (const auto& r : variables) variable_bytes_ += 4 + r.name.size() + 1;
  array_dims_[1].clear();
}

uint16_t Compiler::AddLabel(std::string_view name, bool referenced, uint16_t address) {
  // The names of FOR exits and IF branches ("^", "|", "*") are made by the compiler, one or
  // more per loop and block: only the code size limits how many a program has, so they do
  // not take the label space, which is the limit of the labels a program names itself.
  bool internal = !name.empty() && (name[0] == '^' || name[0] == '|' || name[0] == '*');
  if (!internal) {
    if (!RecordFits(label_bytes_, 6 + name.size() + 1, 10)) {
      FatalError(kErrLabelSpace);
      return 0;
    }
    label_bytes_ += 6 + name.size() + 1;
  }
  labels.push_back({referenced, address, std::string(name)});
  uint16_t number = static_cast<uint16_t>(labels.size());
  label_numbers_.emplace(std::string(name), number);
  return number;
}

uint16_t Compiler::ReferenceLabel(std::string_view text) {
  std::size_t end = text.find_first_of(std::string_view("\n\0", 2));
  std::string_view name = end == std::string_view::npos ? text : text.substr(0, end);
  if (auto it = label_numbers_.find(std::string(name)); it != label_numbers_.end())
    return it->second;
  return AddLabel(name, true, 0xFFFF);
}

void Compiler::DefineLabel(std::string_view name) {
  if (auto it = label_numbers_.find(std::string(name)); it != label_numbers_.end()) {
    labels[it->second - 1].address = Offset();
    return;
  }
  AddLabel(name, false, Offset());
}

uint16_t Compiler::FindLabelAddress(std::string_view name) const {
  auto it = label_numbers_.find(std::string(name));
  return it == label_numbers_.end() ? 0xFFFF : labels[it->second - 1].address;
}

uint16_t Compiler::LabelAddress(uint16_t number) const {
  return number >= 1 && number <= labels.size() ? labels[number - 1].address : 0xFFFF;
}

std::string Compiler::LabelName(uint16_t number) const {
  return number >= 1 && number <= labels.size() ? labels[number - 1].name : std::string();
}

// The index written is the table's count; at the capacity the count stays, the compile stops.
uint16_t Compiler::AddIntegerConstant(int16_t value) {
  uint16_t index = static_cast<uint16_t>(int_constants.size());
  if (int_constants.size() + 1 >= kIntConstantCapacity) {
    if (stop != kErrConstantSpace) {
      ReportError(kErrConstantSpace);
      stop = kErrConstantSpace;
    }
    return index;
  }
  int_constants.push_back(value);
  return index;
}

uint16_t Compiler::AddLongConstant(int32_t value) {
  uint16_t index = static_cast<uint16_t>(long_constants.size());
  if (long_constants.size() + 1 >= kLongConstantCapacity) {
    if (stop != kErrConstantSpace) {
      ReportError(kErrConstantSpace);
      stop = kErrConstantSpace;
    }
    return index;
  }
  long_constants.push_back(value);
  return index;
}

uint16_t Compiler::AddSingleConstant(float value) {
  uint16_t index = static_cast<uint16_t>(single_constants.size());
  if (single_constants.size() + 1 >= kSingleConstantCapacity) {
    if (stop != kErrConstantSpace) {
      ReportError(kErrConstantSpace);
      stop = kErrConstantSpace;
    }
    return index;
  }
  single_constants.push_back(value);
  return index;
}

uint16_t Compiler::AddStringLiteral(std::string_view text) {
  uint16_t index = static_cast<uint16_t>(literal_table.size() / 6);
  if (kLiteralPoolBytes - literal_pool.size() < 6 ||
      kLiteralTableBytes - literal_table.size() < 60 ||
      literal_pool.size() + text.size() > kLiteralPoolBytes) {
    ReportError(kErrStringConstantSpace);
    return index;
  }
  uint16_t offset = static_cast<uint16_t>(literal_pool.size());
  literal_pool.insert(literal_pool.end(), text.begin(), text.end());
  uint16_t length = static_cast<uint16_t>(text.size());
  // A descriptor: 0, offset (2 bytes), 0, length (2 bytes).
  literal_table.push_back(0);
  image::AppendBigEndian16(literal_table, offset);
  literal_table.push_back(0);
  image::AppendBigEndian16(literal_table, length);
  return index;
}

}  // namespace qv::compiler
