#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <exception>
#include <new>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>

#include "python/docs.h"
#include "python/keys.h"
#include "python/py.h"
#include "python/result_dict.h"
#include "types/inline_string.h"
#include "validators/kinds.h"

namespace norvalt::python {

// A string literal usable as a template argument.
template <std::size_t N>
struct FixedString {
  char chars[N]{};
  consteval FixedString(const char (&text)[N]) { std::copy_n(text, N, chars); }
  // The concatenation of two texts known when the program is compiled.
  consteval FixedString(std::string_view a, std::string_view b) {
    std::copy(a.begin(), a.end(), chars);
    std::copy(b.begin(), b.end(), chars + a.size());
  }
  constexpr const char* c_str() const noexcept { return chars; }
  constexpr std::string_view view() const noexcept { return {chars, N - 1}; }
  static constexpr std::size_t length = N - 1;
};

// The parameters of a module function, in order, with how many of the
// first ones are required.
struct Signature {
  const char* const* names;
  std::size_t count;
  std::size_t required;
  std::size_t positional = static_cast<std::size_t>(-1);  // those after it are keyword-only
};

// The arguments of one call as the interpreter hands them over: a vector of
// positional then keyword values and a tuple of the keyword names (3.10
// build), or a tuple and a dict (3.8 build).
struct CallArguments {
#if NORVALT_FASTCALL
  PyObject* const* args;
  Py_ssize_t nargs;
  PyObject* kwnames;  // nullptr without keywords
#else
  PyObject* args;
  PyObject* kwargs;  // nullptr without keywords
#endif
  // The one positional argument of a call with nothing else, or nullptr.
  PyObject* single() const noexcept {
#if NORVALT_FASTCALL
    return nargs == 1 && kwnames == nullptr ? args[0] : nullptr;
#else
    return kwargs == nullptr && PyTuple_Size(args) == 1 ? PyTuple_GetItem(args, 0) : nullptr;
#endif
  }
  // The arguments of a call of from `least` to `most` positional ones and no
  // keyword, into out (the others untouched); false otherwise.
  bool positional_only(std::size_t least, std::size_t most, PyObject** out) const noexcept {
#if NORVALT_FASTCALL
    if (kwnames != nullptr || nargs < 0 || static_cast<std::size_t>(nargs) < least ||
        static_cast<std::size_t>(nargs) > most)
      return false;
    for (Py_ssize_t i = 0; i < nargs; ++i) out[i] = args[i];
#else
    const Py_ssize_t n = PyTuple_Size(args);
    if (kwargs != nullptr || n < 0 || static_cast<std::size_t>(n) < least || static_cast<std::size_t>(n) > most)
      return false;
    for (Py_ssize_t i = 0; i < n; ++i) out[i] = PyTuple_GetItem(args, i);
#endif
    return true;
  }
  // The two positional arguments of a call with nothing else, into out; false otherwise.
  bool pair(PyObject** out) const noexcept {
#if NORVALT_FASTCALL
    if (nargs != 2 || kwnames != nullptr) return false;
    out[0] = args[0];
    out[1] = args[1];
#else
    if (kwargs != nullptr || PyTuple_Size(args) != 2) return false;
    out[0] = PyTuple_GetItem(args, 0);
    out[1] = PyTuple_GetItem(args, 1);
#endif
    return true;
  }
};

// The calling rules every module function shares: bind each parameter from
// the call into bound (borrowed references; nullptr for an optional
// parameter not given). False with the documented TypeError set otherwise.
bool bind_arguments(const char* function, const Signature& signature, const CallArguments& call,
                    PyObject** bound) noexcept;

// The name of an object's type for a message, as its class statement gave
// it whatever a metaclass answers for __qualname__ (a neutral one where even
// that fails, short of memory). New reference, or nullptr with the error set.
PyObject* type_name_for_message(PyObject* object) noexcept;

// Raises the TypeError for an argument that is not a str, whatever its type
// does when asked for its name.
void raise_not_str(const char* parameter, PyObject* argument) noexcept;

// PyErr_Format that keeps the MemoryError where the message or the exception
// cannot be made (the interpreter's own may then leave no error set at all).
void raise_error(PyObject* type, const char* format, ...) noexcept;

// The UTF-8 bytes of a str argument, valid while the holder (and the
// argument) lives; false with the exception set when the argument is not a
// str or holds a lone surrogate (the interpreter's UnicodeEncodeError,
// unchanged). The 3.10 build reads the bytes the str keeps (for a non-ASCII
// str the interpreter makes them once and keeps them with it); the 3.8
// build makes a bytes copy per call.
class Utf8Text {
 public:
  Utf8Text(const char* parameter, PyObject* argument) noexcept;
  Utf8Text(const Utf8Text&) = delete;
  Utf8Text& operator=(const Utf8Text&) = delete;
  explicit operator bool() const noexcept { return ok_; }
  std::string_view view() const noexcept { return view_; }

 private:
#if !NORVALT_FASTCALL
  OwnedRef bytes_{nullptr};
#endif
  std::string_view view_;
  bool ok_ = false;
};

// Sets SystemError for a C++ exception that reached the module layer
// (what, when it has a message); answers nullptr.
PyObject* raise_internal_error(const char* function, const char* what) noexcept;

// Runs body, turning any C++ exception into a Python exception: memory
// running short into MemoryError, anything else into SystemError.
template <typename Body>
PyObject* guarded(const char* function, Body&& body) noexcept {
  try {
    return body();
  } catch (const std::bad_alloc&) {
    return PyErr_NoMemory();
  } catch (const std::exception& error) {
    return raise_internal_error(function, error.what());
  } catch (...) {
    return raise_internal_error(function, nullptr);
  }
}

// Work done on a call's text(s); answers a new reference or nullptr with the
// exception set.
using TextOperation = PyObject* (*)(std::string_view text);
// The same with the argument it came from (borrowed), for an answer that
// may hand the argument itself back.
using InputTextOperation = PyObject* (*)(std::string_view text, PyObject* input);
using TextPairOperation = PyObject* (*)(std::string_view first, std::string_view second);
// Work done on the bound arguments (borrowed, one per parameter).
using ObjectOperation = PyObject* (*)(PyObject* const* arguments);

// The doc "name(p1, p2)\n--\n\n" gives the interpreter the signature; the
// function's docstring (python/docs.h) follows it.
template <FixedString Name, FixedString... Parameters>
struct Doc {
  static constexpr auto TEXT = [] {
    constexpr std::string_view tail = ")\n--\n\n";
    constexpr std::string_view body = docs::doc_of(Name.view());
    constexpr std::size_t params = (std::size_t{0} + ... + Parameters.length);
    constexpr std::size_t commas = sizeof...(Parameters) > 0 ? 2 * (sizeof...(Parameters) - 1) : 0;
    std::array<char, Name.length + 1 + params + commas + tail.size() + body.size() + 1> doc{};
    auto out = std::copy_n(Name.chars, Name.length, doc.begin());
    *out++ = '(';
    bool first = true;
    ((out = std::copy_n(first ? "" : ", ", first ? 0 : 2, out), first = false,
      out = std::copy_n(Parameters.chars, Parameters.length, out)),
     ...);
    out = std::copy(tail.begin(), tail.end(), out);
    std::copy(body.begin(), body.end(), out);
    return doc;
  }();
  static constexpr const char* NAMES[sizeof...(Parameters) + 1] = {Parameters.c_str()..., nullptr};
};

// A signature written out ("name(a, b=1)\n--\n\n"), then the docstring of Name.
template <FixedString Signature, FixedString Name>
inline constexpr auto SIGNED_DOC = [] {
  constexpr std::string_view body = docs::doc_of(Name.view());
  std::array<char, Signature.length + body.size() + 1> doc{};
  std::copy(body.begin(), body.end(), std::copy_n(Signature.chars, Signature.length, doc.begin()));
  return doc;
}();

// What a module function does with one call's arguments.
using Body = PyObject* (*)(const CallArguments& call) noexcept;

// The entry point the interpreter calls, in the build's convention, and
// its method record: the one place where the convention shows.
template <Body Run>
struct Entry {
#if NORVALT_FASTCALL
  static PyObject* call(PyObject*, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) noexcept {
    return Run({args, nargs, kwnames});
  }
  static constexpr int FLAGS = METH_FASTCALL | METH_KEYWORDS;
#else
  static PyObject* call(PyObject*, PyObject* args, PyObject* kwargs) noexcept { return Run({args, kwargs}); }
  static constexpr int FLAGS = METH_VARARGS | METH_KEYWORDS;
#endif
  static PyMethodDef def(const char* name, const char* doc) noexcept {
    return {name, reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(&call)), FLAGS, doc};
  }
};

// A module function of one str parameter; Run is a TextOperation or an
// InputTextOperation.
template <FixedString Name, FixedString Parameter, auto Run>
struct Function {
  using D = Doc<Name, Parameter>;
  static PyObject* body(const CallArguments& call) noexcept {
    return guarded(Name.c_str(), [&]() -> PyObject* {
      PyObject* argument = call.single();
      if (argument == nullptr && !bind_arguments(Name.c_str(), {D::NAMES, 1, 1}, call, &argument)) return nullptr;
      const Utf8Text text(Parameter.c_str(), argument);
      if (!text) return nullptr;
      if constexpr (std::is_same_v<decltype(Run), InputTextOperation>)
        return Run(text.view(), argument);
      else
        return Run(text.view());
    });
  }
  static PyMethodDef def() noexcept { return Entry<&body>::def(Name.c_str(), D::TEXT.data()); }
};

// A module function of two str parameters.
template <FixedString Name, FixedString First, FixedString Second, TextPairOperation Run>
struct Function2 {
  using D = Doc<Name, First, Second>;
  static PyObject* body(const CallArguments& call) noexcept {
    return guarded(Name.c_str(), [&]() -> PyObject* {
      PyObject* arguments[2] = {nullptr, nullptr};
      if (!call.pair(arguments) && !bind_arguments(Name.c_str(), {D::NAMES, 2, 2}, call, arguments)) return nullptr;
      const Utf8Text first(First.c_str(), arguments[0]);
      if (!first) return nullptr;
      const Utf8Text second(Second.c_str(), arguments[1]);
      return second ? Run(first.view(), second.view()) : nullptr;
    });
  }
  static PyMethodDef def() noexcept { return Entry<&body>::def(Name.c_str(), D::TEXT.data()); }
};

// A module function whose parameters may be of any type: the first Required
// are required, the others optional; the first Positional may be given by
// position, all of them by keyword.
template <FixedString Name, ObjectOperation Run, std::size_t Required, std::size_t Positional,
          FixedString... Parameters>
struct KeywordFunction {
  using D = Doc<Name, Parameters...>;
  static constexpr std::size_t COUNT = sizeof...(Parameters);
  static_assert(Required <= Positional && Positional <= COUNT);
  static PyObject* body(const CallArguments& call) noexcept {
    return guarded(Name.c_str(), [&]() -> PyObject* {
      PyObject* arguments[COUNT] = {};
      if (!call.positional_only(Required, Positional, arguments) &&
          !bind_arguments(Name.c_str(), {D::NAMES, COUNT, Required, Positional}, call, arguments))
        return nullptr;
      return Run(arguments);
    });
  }
  static PyMethodDef def() noexcept { return Entry<&body>::def(Name.c_str(), D::TEXT.data()); }
};

// A module function of no parameter; any argument is refused as the others
// refuse theirs (the interpreter's own refusal loses its message when it
// cannot allocate one).
template <FixedString Name, PyObject* (*Run)()>
struct NoArgumentFunction {
  static PyObject* body(const CallArguments& call) noexcept {
    return guarded(Name.c_str(), [&]() -> PyObject* {
      static constexpr const char* NONE[1] = {nullptr};
      PyObject* unused[1] = {nullptr};
      if (!call.positional_only(0, 0, unused) && !bind_arguments(Name.c_str(), {NONE, 0, 0}, call, unused))
        return nullptr;
      return Run();
    });
  }
  static PyMethodDef def() noexcept { return Entry<&body>::def(Name.c_str(), Doc<Name>::TEXT.data()); }
};

// The same with every parameter positional or keyword.
template <FixedString Name, ObjectOperation Run, std::size_t Required, FixedString... Parameters>
using ObjectFunction = KeywordFunction<Name, Run, Required, sizeof...(Parameters), Parameters...>;

// The whole result of a validator as a dictionary of the given kind. (The
// verdict half of a pair is a boolean<> over the validator's is_valid.)
template <auto Validate, FixedString Kind>
PyObject* result_dict(std::string_view text, PyObject* input) {
  return result_to_pydict(Validate(text), ResultKind(Kind.view()), {text, input});
}

// A test that answers true or false: a check digit, or a verdict.
template <auto Test>
PyObject* boolean(std::string_view text) {
  return new_bool(Test(text));
}

// A computation that answers a small number, such as a digit.
template <auto Compute>
PyObject* small_int(std::string_view text) {
  return PyLong_FromLong(static_cast<long>(Compute(text)));
}

// A small number, or None where there is none.
template <auto Compute>
PyObject* optional_small_int(std::string_view text) {
  const auto value = Compute(text);
  if (!value) Py_RETURN_NONE;
  return PyLong_FromLong(static_cast<long>(*value));
}

// A text, or None where there is none; check parts are the shared strs.
template <typename Text>
PyObject* optional_str(const std::optional<Text>& text) {
  if (!text) Py_RETURN_NONE;
  return code_text(text->as_str());
}

template <auto Compute>
PyObject* optional_text(std::string_view text) {
  return optional_str(Compute(text));
}

template <auto Compute>
PyObject* optional_text2(std::string_view first, std::string_view second) {
  return optional_str(Compute(first, second));
}

// The pair of functions of every kind in the registry from First on and
// before Last, in its order: is_valid_<kind> and validate_<kind>, or with
// Suffix "_strict" the strict pair of every kind that has one.
template <FixedString Suffix, std::size_t First = 0, std::size_t Last = validators::kinds::KIND_COUNT>
struct KindPairs {
  template <std::size_t I>
  struct Pair {
    static constexpr const validators::kinds::Kind& KIND = validators::kinds::KINDS[I];
    static constexpr bool STRICT = Suffix.length > 0;
    static constexpr std::size_t N = KIND.name.size() + Suffix.length;
    // The kind alone: the suffix names the functions, never the kind.
    static constexpr FixedString<KIND.name.size() + 1> KIND_NAME{KIND.name, ""};
    static constexpr FixedString<sizeof("is_valid_") + N> VERDICT{"is_valid_",
                                                                  FixedString<N + 1>{KIND.name, Suffix.view()}.view()};
    static constexpr FixedString<sizeof("validate_") + N> VALIDATE{"validate_",
                                                                   FixedString<N + 1>{KIND.name, Suffix.view()}.view()};
    static constexpr auto IS_VALID = STRICT ? KIND.is_valid_strict : KIND.is_valid;
    static constexpr auto VALIDATE_FN = STRICT ? KIND.validate_strict : KIND.validate;
    static constexpr bool PRESENT = (!STRICT || KIND.has_strict()) && KIND.is_global() && (STRICT || !KIND.own_pair);
    static void add(PyMethodDef*& out) noexcept {
      if constexpr (PRESENT) {
        *out++ = Function<VERDICT, "input", boolean<IS_VALID>>::def();
        *out++ = Function<VALIDATE, "input", result_dict<VALIDATE_FN, KIND_NAME>>::def();
      }
    }
  };

  template <std::size_t... I>
  static constexpr std::size_t count(std::index_sequence<I...>) noexcept {
    return (std::size_t{0} + ... + (Pair<First + I>::PRESENT ? 2 : 0));
  }
  static constexpr std::size_t COUNT = count(std::make_index_sequence<Last - First>{});

  template <std::size_t... I>
  static std::array<PyMethodDef, COUNT> make(std::index_sequence<I...>) noexcept {
    std::array<PyMethodDef, COUNT> defs{};
    [[maybe_unused]] PyMethodDef* out = defs.data();  // none for an empty range
    (Pair<First + I>::add(out), ...);
    return defs;
  }
  static std::array<PyMethodDef, COUNT> defs() noexcept { return make(std::make_index_sequence<Last - First>{}); }
};

// Two tables of functions as one, in order.
template <std::size_t A, std::size_t B>
std::array<PyMethodDef, A + B> join(const std::array<PyMethodDef, A>& first,
                                    const std::array<PyMethodDef, B>& second) noexcept {
  std::array<PyMethodDef, A + B> joined{};
  std::copy(first.begin(), first.end(), joined.begin());
  std::copy(second.begin(), second.end(), joined.begin() + A);
  return joined;
}

}  // namespace norvalt::python
