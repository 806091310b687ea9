#pragma once

#include "python/py.h"

namespace norvalt::python {

// _json_lines(kind, data, quiet, at_end, write=None, strict=False, first_line=1): the
// command line's JSON lines for the complete lines of data (bytes or bytearray), and for
// the rest too when at_end, as json.dumps({"input": line, **validate(kind, line,
// strict=strict)}, ensure_ascii=False) writes them, each ended by a newline; with quiet,
// only those of invalid lines. A line that is not UTF-8 is invalid and answers
// {"input": null, "line": N, "is_valid": false, "compact": "", "formatted": "",
// "error": "invalid_charset", "kind": kind}, N its number counted from first_line (the
// number of the block's first line in the whole input). Answers (output bytes, bytes
// consumed, lines done, whether all were valid, the indexes among them of lines not
// UTF-8); the output is a bytearray. A line ending (LF, CRLF, or a CR that ends the
// data) is not part of a line. With write, a callable, the output goes to it in
// bytearrays of about a MiB as it is made (the answer holds the rest), so that no line,
// however long, needs its output whole.
PyObject* json_lines(PyObject* const* arguments);

}  // namespace norvalt::python
