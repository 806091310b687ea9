#include "python/kind_table.h"

#include <cstddef>
#include <string_view>

#include "types/error_kind.h"
#include "types/fields.h"
#include "validators/kinds.h"

namespace norvalt::python {
namespace {

namespace kinds = validators::kinds;

PyObject* str(std::string_view text) { return to_pystr(text); }

PyObject* error_names(types::ErrorSet errors) {
  OwnedRef names(PyList_New(0));
  if (!names) return nullptr;
  for (std::size_t i = 0; i < enum_count(types::ErrorKind{}); ++i) {
    const auto kind = static_cast<types::ErrorKind>(i);
    if (!errors.has(kind)) continue;
    OwnedRef name(str(types::name(kind)));
    if (!name || PyList_Append(names.get(), name.get()) != 0) return nullptr;
  }
  return names.release();
}

const char* type_text(const types::FieldInfo& field) {
  switch (field.type) {
    case types::FieldType::Str: return "str";
    case types::FieldType::Int: return "int";
    case types::FieldType::Bool: return "bool";
    case types::FieldType::Name: return nullptr;
  }
  return "str";
}

// (key, type, nullable) of each field; the type is "str", "int", "bool" or an enum's name.
PyObject* field_list(std::size_t details) {
  const types::FieldList& fields = types::FIELDS_OF_DETAILS[details];
  OwnedRef list(PyList_New(0));
  if (!list) return nullptr;
  for (const types::FieldInfo& field : fields) {
    const char* plain = type_text(field);
    const std::string_view type = plain != nullptr ? std::string_view(plain) : field.type_name;
    OwnedRef item(Py_BuildValue("(s#s#O)", field.name.data(), static_cast<Py_ssize_t>(field.name.size()), type.data(),
                                static_cast<Py_ssize_t>(type.size()), field.nullable ? Py_True : Py_False));
    if (!item || PyList_Append(list.get(), item.get()) != 0) return nullptr;
  }
  return list.release();
}

template <std::size_t... I>
std::string_view summary_at(std::size_t index, std::index_sequence<I...>) {
  std::string_view text;
  ((index == I
        ? (void)(text = summary(static_cast<const std::variant_alternative_t<I, types::ResultDetails>*>(nullptr)))
        : (void)0),
   ...);
  return text;
}

// {"details": index, "fields": [...], "summary": text, "errors": [...]} of one form.
PyObject* form(std::size_t details, types::ErrorSet errors) {
  OwnedRef fields(field_list(details));
  OwnedRef codes(error_names(errors));
  if (!fields || !codes) return nullptr;
  const std::string_view summary = summary_at(details, std::make_index_sequence<types::DETAILS_TYPES>{});
  return Py_BuildValue("{s:n,s:O,s:s#,s:O}", "details", static_cast<Py_ssize_t>(details), "fields", fields.get(),
                       "summary", summary.data(), static_cast<Py_ssize_t>(summary.size()), "errors", codes.get());
}

// Every enum's names, by the enum's name for readers.
PyObject* enums() {
  OwnedRef all(PyDict_New());
  if (!all) return nullptr;
  OwnedRef errors(error_names([] {
    types::ErrorSet every;
    for (std::size_t i = 0; i < enum_count(types::ErrorKind{}); ++i)
      every = every | types::ErrorSet{static_cast<types::ErrorKind>(i)};
    return every;
  }()));
  if (!errors || PyDict_SetItemString(all.get(), "ErrorCode", errors.get()) != 0) return nullptr;
  for (const types::FieldList& fields : types::FIELDS_OF_DETAILS)
    for (const types::FieldInfo& field : fields) {
      if (field.value_count == 0) continue;
      OwnedRef names(PyList_New(0));
      if (!names) return nullptr;
      for (std::size_t i = 0; i < field.value_count; ++i) {
        OwnedRef name(str(field.value_name(i)));
        if (!name || PyList_Append(names.get(), name.get()) != 0) return nullptr;
      }
      OwnedRef key(str(field.type_name));
      if (!key || PyDict_SetItem(all.get(), key.get(), names.get()) != 0) return nullptr;
    }
  return all.release();
}

}  // namespace

PyObject* kind_table() {
  OwnedRef records(PyList_New(0));
  if (!records) return nullptr;
  for (const kinds::Kind& kind : kinds::KINDS) {
    OwnedRef lenient(form(kind.details, kind.errors));
    if (!lenient) return nullptr;
    OwnedRef strict(kind.has_strict() ? form(kind.strict_details, kind.strict_errors) : (Py_INCREF(Py_None), Py_None));
    if (!strict) return nullptr;
    OwnedRef record(Py_BuildValue("{s:s#,s:O,s:O}", "name", kind.name.data(), static_cast<Py_ssize_t>(kind.name.size()),
                                  "lenient", lenient.get(), "strict", strict.get()));
    if (!record || PyList_Append(records.get(), record.get()) != 0) return nullptr;
  }
  OwnedRef names(enums());
  if (!names) return nullptr;
  return Py_BuildValue("{s:O,s:O}", "kinds", records.get(), "enums", names.get());
}

namespace {
PyObject* kind_table_function(PyObject*, PyObject*) { return kind_table(); }
}  // namespace

PyMethodDef kind_table_def() noexcept {
  return {"_kind_table", kind_table_function, METH_NOARGS,
          "_kind_table()\n--\n\nThe table of kinds, for tools/generate_stubs.py."};
}

}  // namespace norvalt::python
