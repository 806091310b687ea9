"""A small Arrow producer and consumer in ctypes, for the bulk tests: it
builds string columns in every layout the bulk functions read (with nulls,
offsets, struct wrapping, streams of chunks), counts each release callback,
and reads back the arrays the bulk functions answer. No Arrow library is
needed, so these tests run wherever the suite runs."""

import ctypes
from collections import Counter
from ctypes import POINTER, c_char_p, c_int, c_int64, c_void_p

SCHEMA_NAME = b"arrow_schema"
ARRAY_NAME = b"arrow_array"
STREAM_NAME = b"arrow_array_stream"


class ArrowSchema(ctypes.Structure):
    pass


class ArrowArray(ctypes.Structure):
    pass


class ArrowArrayStream(ctypes.Structure):
    pass


SchemaRelease = ctypes.CFUNCTYPE(None, POINTER(ArrowSchema))
ArrayRelease = ctypes.CFUNCTYPE(None, POINTER(ArrowArray))
StreamRelease = ctypes.CFUNCTYPE(None, POINTER(ArrowArrayStream))
GetSchema = ctypes.CFUNCTYPE(c_int, POINTER(ArrowArrayStream), POINTER(ArrowSchema))
GetNext = ctypes.CFUNCTYPE(c_int, POINTER(ArrowArrayStream), POINTER(ArrowArray))
GetLastError = ctypes.CFUNCTYPE(c_void_p, POINTER(ArrowArrayStream))

ArrowSchema._fields_ = [
    ("format", c_char_p), ("name", c_char_p), ("metadata", c_char_p), ("flags", c_int64),
    ("n_children", c_int64), ("children", POINTER(POINTER(ArrowSchema))),
    ("dictionary", POINTER(ArrowSchema)), ("release", SchemaRelease), ("private_data", c_void_p),
]
ArrowArray._fields_ = [
    ("length", c_int64), ("null_count", c_int64), ("offset", c_int64), ("n_buffers", c_int64),
    ("n_children", c_int64), ("buffers", POINTER(c_void_p)), ("children", POINTER(POINTER(ArrowArray))),
    ("dictionary", POINTER(ArrowArray)), ("release", ArrayRelease), ("private_data", c_void_p),
]
ArrowArrayStream._fields_ = [
    ("get_schema", GetSchema), ("get_next", GetNext), ("get_last_error", GetLastError),
    ("release", StreamRelease), ("private_data", c_void_p),
]

# The destructor gets the capsule while it is being freed: a bare address.
CapsuleDestructor = ctypes.CFUNCTYPE(None, c_void_p)
_capsule_new = ctypes.PYFUNCTYPE(ctypes.py_object, c_void_p, c_char_p, CapsuleDestructor)(
    ("PyCapsule_New", ctypes.pythonapi))
_capsule_pointer = ctypes.PYFUNCTYPE(c_void_p, ctypes.py_object, c_char_p)(
    ("PyCapsule_GetPointer", ctypes.pythonapi))
_capsule_pointer_raw = ctypes.PYFUNCTYPE(c_void_p, c_void_p, c_char_p)(
    ("PyCapsule_GetPointer", ctypes.pythonapi))
_capsule_name_raw = ctypes.PYFUNCTYPE(c_char_p, c_void_p)(("PyCapsule_GetName", ctypes.pythonapi))


def _release_in_capsule(structure, address):
    # What a producer's capsule does when no consumer took the structure.
    name = _capsule_name_raw(address)
    pointer = ctypes.cast(_capsule_pointer_raw(address, name), POINTER(structure))
    if pointer.contents.release:
        pointer.contents.release(pointer)


# By the structure a capsule holds, whatever its name says (a test may name
# it wrongly): each is Python code that runs when the capsule is freed.
_DESTRUCTORS = {
    structure: CapsuleDestructor(lambda address, s=structure: _release_in_capsule(s, address))
    for structure in (ArrowSchema, ArrowArray, ArrowArrayStream)
}


def _bitmap(bits):
    data = bytearray((len(bits) + 7) // 8)
    for i, bit in enumerate(bits):
        if bit:
            data[i >> 3] |= 1 << (i & 7)
    return bytes(data)


def _encoded(value):
    if value is None or isinstance(value, bytes):
        return value
    return value.encode("utf-8")


class Producer:
    """Makes schemas, arrays and streams, keeps their memory alive, and counts
    every release callback by the name of what it released."""

    def __init__(self):
        self.released = Counter()
        self.made = Counter()
        self._keep = []

    def _keep_alive(self, *objects):
        self._keep.extend(objects)
        return objects[0]

    def _buffer(self, data):
        if data is None:
            return None
        buffer = ctypes.create_string_buffer(bytes(data), max(len(data), 1))
        self._keep_alive(buffer)
        return ctypes.addressof(buffer)

    # ------------------------------------------------------------ schemas

    def schema(self, fmt, name, children=(), label="schema"):
        """A new live ArrowSchema (ctypes object) of that format."""
        schema = ArrowSchema()
        fmt_bytes = ctypes.create_string_buffer(fmt.encode())
        name_bytes = ctypes.create_string_buffer(name.encode())
        schema.format = ctypes.cast(fmt_bytes, c_char_p)
        schema.name = ctypes.cast(name_bytes, c_char_p)
        schema.flags = 2
        return self._link(schema, ArrowSchema, SchemaRelease, children, label, fmt_bytes, name_bytes)

    def _link(self, node, node_type, release_type, children, label, *keep):
        """Gives a schema or array node its children and a release callback
        that releases each child still live, counts the release under label
        and marks the node released; keeps whatever the node points to alive."""
        node.n_children = len(children)
        pointers = (POINTER(node_type) * max(len(children), 1))(*[ctypes.pointer(c) for c in children])
        node.children = ctypes.cast(pointers, POINTER(POINTER(node_type))) if children else None

        def release(pointer):
            released = pointer.contents
            # Its own children, whatever a test has made of n_children since.
            for child in children:
                if child.release:
                    child.release(ctypes.pointer(child))
            self.released[label] += 1
            released.release = release_type()

        callback = release_type(release)
        node.release = callback
        self.made[label] += 1
        self._keep_alive(node, *keep, pointers, callback, *children)
        return node

    def string_schema(self, layout, wrapped=False):
        if not wrapped:
            return self.schema(layout, "values")
        return self.schema("+s", "", [self.schema(layout, "values", label="child schema")])

    # ------------------------------------------------------------ arrays

    def _node(self, length, null_count, offset, buffers, children=(), label="array"):
        array = ArrowArray()
        array.length = length
        array.null_count = null_count
        array.offset = offset
        array.n_buffers = len(buffers)
        addresses = (c_void_p * max(len(buffers), 1))(*buffers)
        array.buffers = ctypes.cast(addresses, POINTER(c_void_p))
        return self._link(array, ArrowArray, ArrayRelease, children, label, addresses)

    def string_array(self, values, layout="u", offset=0, wrapped=False, outer_nulls=(),
                     view_buffer_size=64, label="array"):
        """values: str, bytes (raw UTF-8, possibly invalid) or None; the array
        shows values[offset:]. wrapped: the strings as the one field of a
        struct, whose own nulls are at outer_nulls (indexes into values)."""
        items = [_encoded(v) for v in values]
        n = len(items)
        valid = [v is not None for v in items]
        validity = self._buffer(_bitmap(valid)) if not all(valid) else None
        nulls = sum(1 for v in valid[offset:] if not v)
        if layout in ("u", "U"):
            width = 4 if layout == "u" else 8
            ends, parts = [0], []
            for item in items:
                parts.append(item or b"")
                ends.append(ends[-1] + len(parts[-1]))
            data = b"".join(parts)
            offsets = b"".join(e.to_bytes(width, "little", signed=True) for e in ends)
            buffers = [validity, self._buffer(offsets), self._buffer(data) if data else None]
        elif layout == "vu":
            views, blocks = [], [bytearray()]
            for item in items:
                item = item or b""
                if len(item) <= 12:
                    views.append(len(item).to_bytes(4, "little") + item.ljust(12, b"\0"))
                    continue
                if blocks[-1] and len(blocks[-1]) + len(item) > view_buffer_size:
                    blocks.append(bytearray())
                views.append(len(item).to_bytes(4, "little") + item[:4]
                             + (len(blocks) - 1).to_bytes(4, "little") + len(blocks[-1]).to_bytes(4, "little"))
                blocks[-1] += item
            views = b"".join(views)
            blocks = [] if blocks == [b""] else [bytes(b) for b in blocks]
            sizes = b"".join(len(b).to_bytes(8, "little") for b in blocks)
            buffers = [validity, self._buffer(views)] + [self._buffer(b) for b in blocks] + [self._buffer(sizes)]
        else:
            raise ValueError(layout)
        if not wrapped:
            return self._node(n - offset, nulls, offset, buffers, label=label)
        child = self._node(n, sum(1 for v in valid if not v), 0, buffers, label="child array")
        outer = [i not in outer_nulls for i in range(n)]
        outer_validity = self._buffer(_bitmap(outer)) if outer_nulls else None
        outer_count = sum(1 for i in range(offset, n) if i in outer_nulls)
        return self._node(n - offset, outer_count, offset, [outer_validity], [child], label=label)

    def int_array(self, values, label="array"):
        data = b"".join(v.to_bytes(8, "little", signed=True) for v in values)
        return self._node(len(values), 0, 0, [None, self._buffer(data)], label=label)

    # ------------------------------------------------------------ capsules

    def capsule(self, structure, name):
        """A capsule of that name over the structure, which releases it when
        freed unless a consumer took it."""
        return _capsule_new(ctypes.addressof(structure), name, _DESTRUCTORS[type(structure)])

    def array_source(self, schema, array):
        """An object with __arrow_c_array__ answering these two structures (once)."""
        producer = self

        class Source:
            def __arrow_c_array__(self, requested_schema=None):
                return producer.capsule(schema, SCHEMA_NAME), producer.capsule(array, ARRAY_NAME)

        return Source()

    def stream_source(self, make_schema, arrays, fail_at=None):
        """An object with __arrow_c_stream__: a stream with make_schema() as
        its schema and the given arrays; get_next fails at index fail_at."""
        producer = self
        stream = ArrowArrayStream()
        position = [0]
        message = ctypes.create_string_buffer(b"the producer gave up")

        def get_schema(_, out):
            schema = make_schema()
            ctypes.memmove(out, ctypes.addressof(schema), ctypes.sizeof(ArrowSchema))
            schema.release = SchemaRelease()  # moved out
            return 0

        def get_next(_, out):
            i = position[0]
            if fail_at is not None and i == fail_at:
                return 5  # EIO
            if i == len(arrays):
                ctypes.memset(out, 0, ctypes.sizeof(ArrowArray))
                return 0
            position[0] += 1
            ctypes.memmove(out, ctypes.addressof(arrays[i]), ctypes.sizeof(ArrowArray))
            arrays[i].release = ArrayRelease()  # moved out
            return 0

        def get_last_error(_):
            return ctypes.addressof(message)

        def release(pointer):
            producer.released["stream"] += 1
            # Arrays not handed out belong to the stream.
            for array in arrays[position[0]:]:
                if array.release:
                    array.release(ctypes.pointer(array))
            pointer.contents.release = StreamRelease()

        callbacks = (GetSchema(get_schema), GetNext(get_next), GetLastError(get_last_error),
                     StreamRelease(release))
        stream.get_schema, stream.get_next, stream.get_last_error, stream.release = callbacks
        self.made["stream"] += 1
        self._keep_alive(stream, message, *callbacks, *arrays)

        class Source:
            def __arrow_c_stream__(self, requested_schema=None):
                return producer.capsule(stream, STREAM_NAME)

        source = Source()
        source.stream = stream  # for a test to break
        return source

    def all_released_once(self):
        return self.released == self.made


# ---------------------------------------------------------------- the consumer side


def _read_schema(schema):
    node = {"format": schema.format.decode(), "name": schema.name.decode() if schema.name else ""}
    node["children"] = [_read_schema(schema.children[i].contents) for i in range(schema.n_children)]
    return node


def _bits(address, first, count):
    """count bits from bit `first` of a bitmap; all set where there is none."""
    if address is None:
        return [1] * count
    data = ctypes.string_at(address, (first + count + 7) // 8) if count else b""
    return [(data[i >> 3] >> (i & 7)) & 1 for i in range(first, first + count)]


def _read_array(node, array):
    n, offset = array.length, array.offset
    valid = _bits(array.buffers[0], offset, n)
    fmt = node["format"]
    if fmt == "b":
        values = [bool(b) for b in _bits(array.buffers[1], offset, n)]
    elif fmt == "C":
        values = list(ctypes.string_at(array.buffers[1] + offset, n)) if n else []
    elif fmt in ("u", "U"):
        width = 4 if fmt == "u" else 8
        raw = ctypes.string_at(array.buffers[1], width * (offset + n + 1))
        ends = [int.from_bytes(raw[k:k + width], "little", signed=True) for k in range(0, len(raw), width)]
        data = ctypes.string_at(array.buffers[2], ends[-1]) if ends[-1] else b""
        values = [data[ends[offset + i]:ends[offset + i + 1]].decode("utf-8") for i in range(n)]
    elif fmt == "+s":
        columns = [_read_array(child, array.children[k].contents) for k, child in enumerate(node["children"])]
        names = [child["name"] for child in node["children"]]
        values = [dict(zip(names, row)) for row in zip(*columns)] if columns else [{}] * n
    else:
        raise ValueError(fmt)
    nulls = n - sum(valid)
    assert array.null_count in (nulls, -1), (fmt, array.null_count, nulls)
    return [v if ok else None for v, ok in zip(values, valid)]


def read_exported(column):
    """The values of an object's __arrow_c_array__ export as Python values
    (rows of a struct as dicts), and its schema tree. Releases what it took,
    once, and checks that each release callback marks its structure released."""
    return read_capsules(*column.__arrow_c_array__())


def read_capsules(schema_capsule, array_capsule):
    """read_exported for the pair of capsules an export answered."""
    schema = ctypes.cast(_capsule_pointer(schema_capsule, SCHEMA_NAME), POINTER(ArrowSchema)).contents
    array = ctypes.cast(_capsule_pointer(array_capsule, ARRAY_NAME), POINTER(ArrowArray)).contents
    tree = _read_schema(schema)
    values = _read_array(tree, array)
    # Take both as a consumer does: copy out, mark the capsule's released.
    taken_schema, taken_array = ArrowSchema(), ArrowArray()
    ctypes.memmove(ctypes.byref(taken_schema), ctypes.byref(schema), ctypes.sizeof(ArrowSchema))
    ctypes.memmove(ctypes.byref(taken_array), ctypes.byref(array), ctypes.sizeof(ArrowArray))
    schema.release = SchemaRelease()
    array.release = ArrayRelease()
    del schema_capsule, array_capsule
    taken_array.release(ctypes.byref(taken_array))
    taken_schema.release(ctypes.byref(taken_schema))
    assert not taken_array.release and not taken_schema.release
    return tree, values


def read_exported_stream(column):
    """The arrays of an object's __arrow_c_stream__ export: (schema tree, [values of each array])."""
    capsule = column.__arrow_c_stream__()
    stream = ctypes.cast(_capsule_pointer(capsule, STREAM_NAME), POINTER(ArrowArrayStream)).contents
    taken = ArrowArrayStream()
    ctypes.memmove(ctypes.byref(taken), ctypes.byref(stream), ctypes.sizeof(ArrowArrayStream))
    stream.release = StreamRelease()
    del capsule
    schema = ArrowSchema()
    assert taken.get_schema(ctypes.byref(taken), ctypes.byref(schema)) == 0
    tree = _read_schema(schema)
    chunks = []
    while True:
        array = ArrowArray()
        assert taken.get_next(ctypes.byref(taken), ctypes.byref(array)) == 0
        if not array.release:
            break
        chunks.append(_read_array(tree, array))
        array.release(ctypes.byref(array))
        assert not array.release
    schema.release(ctypes.byref(schema))
    taken.release(ctypes.byref(taken))
    assert not taken.release and not schema.release
    return tree, chunks
