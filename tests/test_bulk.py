"""The bulk functions answer, item by item and in order, what the one-text
functions answer: for lists and other iterables of str, and for Arrow
columns of every string layout (read here through a ctypes producer, so no
Arrow library is needed), whatever the number of threads. Every structure
taken from a producer is released exactly once, on every path."""

import array
import ctypes
import os
import random
import subprocess
import sys
import threading
import time
from pathlib import Path

import pytest
from hypothesis import given, settings, strategies as st

import norvalt
from arrow_ctypes import (ARRAY_NAME, SCHEMA_NAME, STREAM_NAME, GetNext, GetSchema, Producer, read_capsules,
                          read_exported, read_exported_stream)
from conftest import COMMON_KEYS, KINDS, SANITIZED, examples
from test_hostile_arguments import Hostile, Liar, Locked
from typical_inputs import KIND_TEXTS, texts_for

LAYOUTS = ["u", "U", "vu"]
# Valid for the strict forms too, where the typical texts may not be.
STRICT_VALID = {"iban": ["ES91 2100 0418 4502 0005 1332"], "vat": ["DE 136 695 976"]}
BULK = [norvalt.is_valid_many, norvalt.validate_many]


def verdict_function(kind, strict=False):
    strict_name = f"is_valid_{kind}_strict"
    if strict and hasattr(norvalt, strict_name):
        return getattr(norvalt, strict_name)
    return getattr(norvalt, f"is_valid_{kind}")


def validate_function(kind, strict=False):
    strict_name = f"validate_{kind}_strict"
    if strict and hasattr(norvalt, strict_name):
        return getattr(norvalt, strict_name)
    return getattr(norvalt, f"validate_{kind}")


def expected_verdicts(kind, texts, strict=False):
    verdict = verdict_function(kind, strict)
    return [None if t is None else verdict(t) for t in texts]


def expected_rows(kind, texts, columns, strict=False):
    """A row holds the call's dict, with None in the columns it has no key for."""
    validate = validate_function(kind, strict)
    rows = []
    for t in texts:
        if t is None:
            rows.append(None)
            continue
        answer = validate(t)
        assert set(answer) <= set(columns)
        rows.append({c: answer.get(c) for c in columns})
    return rows


def with_nulls(texts):
    """The texts with a null at the start, between and at the end."""
    mixed = [None]
    for i, t in enumerate(texts):
        mixed.append(t)
        if i % 3 == 1:
            mixed.append(None)
    return mixed + [None]


def column_of(producer, texts, layout="u", **options):
    return producer.array_source(producer.string_schema(layout, options.get("wrapped", False)),
                                 producer.string_array(texts, layout, **options))


def detail_keys(kind, strict=False):
    """The keys of a valid result of the kind, past the common ones."""
    validate = validate_function(kind, strict)
    for text in KIND_TEXTS[kind] + STRICT_VALID.get(kind, []):
        answer = validate(text)
        if answer["is_valid"]:
            return list(answer)[len(COMMON_KEYS):]
    raise AssertionError(f"no valid typical text for {kind}")


# ---------------------------------------------------------------- iterables


@pytest.mark.parametrize("kind", KINDS)
def test_lists_answer_as_the_calls(kind):
    texts = texts_for(f"validate_{kind}")
    assert norvalt.is_valid_many(kind, texts) == expected_verdicts(kind, texts)
    answers = norvalt.validate_many(kind, texts)
    expected = [validate_function(kind)(t) for t in texts]
    assert answers == expected
    assert [list(a) for a in answers] == [list(e) for e in expected]


@pytest.mark.parametrize("make", [list, tuple, iter, lambda xs: (x for x in xs), lambda xs: dict.fromkeys(xs)],
                         ids=["list", "tuple", "iterator", "generator", "dict"])
@pytest.mark.parametrize("threads", [1, 4])
def test_any_iterable_of_str(make, threads):
    texts = list(dict.fromkeys(texts_for("validate_iban")))
    assert norvalt.is_valid_many("iban", make(texts), threads=threads) == expected_verdicts("iban", texts)
    assert norvalt.validate_many("iban", make(texts), threads=threads) == [norvalt.validate_iban(t) for t in texts]


@pytest.mark.parametrize("function", BULK)
def test_an_empty_iterable_answers_an_empty_list(function):
    assert function("email", []) == []
    assert function("email", ()) == []
    assert function("email", iter(())) == []


class Text(str):
    pass


def test_str_subclasses_are_str():
    assert norvalt.is_valid_many("issn", [Text("1234-5679")]) == [True]


class Backwards(list):
    def __iter__(self):
        return reversed(list(super().__iter__()))


class Doubled(tuple):
    def __iter__(self):
        return (t for t in super().__iter__() for _ in range(2))


@pytest.mark.parametrize("make", [Backwards, Doubled])
@pytest.mark.parametrize("threads", [1, 4])
def test_a_list_or_tuple_subclass_is_read_as_it_iterates(make, threads):
    texts = ["1234-5679", "1234-5678", "0378-5955"]
    values = make(texts)
    assert norvalt.is_valid_many("issn", values, threads=threads) == expected_verdicts("issn", list(values))
    assert norvalt.validate_many("issn", values, threads=threads) == [norvalt.validate_issn(t) for t in values]


@settings(max_examples=examples(100), deadline=None)
@given(kind=st.sampled_from(KINDS), texts=st.lists(st.text(max_size=40), max_size=30))
def test_any_list_of_text_answers_as_the_calls(kind, texts):
    assert norvalt.is_valid_many(kind, texts) == expected_verdicts(kind, texts)
    producer = Producer()
    _, values = read_exported(norvalt.is_valid_many(kind, column_of(producer, texts)))
    assert values == expected_verdicts(kind, texts)
    assert producer.all_released_once()


# ---------------------------------------------------------------- Arrow columns


@pytest.mark.parametrize("layout", LAYOUTS)
@pytest.mark.parametrize("kind", KINDS)
def test_arrow_columns_answer_as_the_calls(kind, layout):
    texts = with_nulls(texts_for(f"validate_{kind}"))
    producer = Producer()
    tree, values = read_exported(norvalt.is_valid_many(kind, column_of(producer, texts, layout)))
    assert tree["format"] == "b"
    assert values == expected_verdicts(kind, texts)

    tree, rows = read_exported(norvalt.validate_many(kind, column_of(producer, texts, layout)))
    columns = [child["name"] for child in tree["children"]]
    assert tree["format"] == "+s"
    assert columns == COMMON_KEYS + detail_keys(kind)
    assert rows == expected_rows(kind, texts, columns)
    assert producer.all_released_once()


@pytest.mark.parametrize("kind", KINDS)
def test_detail_columns_have_arrow_types(kind):
    producer = Producer()
    tree, _ = read_exported(norvalt.validate_many(kind, column_of(producer, KIND_TEXTS[kind][:1])))
    types = {child["name"]: child["format"] for child in tree["children"]}
    assert types["is_valid"] == "b"
    for name in ("compact", "formatted", "error", "kind"):
        assert types[name] == "u"
    for name in detail_keys(kind):
        assert types[name] == {"bban_length": "C", "local_length": "C", "domain_length": "C",
                               "smtputf8": "b"}.get(name, "u")


@pytest.mark.parametrize("layout", LAYOUTS)
@pytest.mark.parametrize("offset", [0, 1, 5, 9])
@pytest.mark.parametrize("wrapped", [False, True], ids=["column", "table"])
def test_offsets_and_the_one_column_of_a_table(layout, offset, wrapped):
    texts = with_nulls(texts_for("validate_iban"))
    outer_nulls = {2, 7, 11} if wrapped else set()
    shown = texts[offset:]
    expected = [None if offset + i in outer_nulls else v
                for i, v in enumerate(expected_verdicts("iban", shown))]
    producer = Producer()
    source = column_of(producer, texts, layout, offset=offset, wrapped=wrapped, outer_nulls=outer_nulls)
    _, values = read_exported(norvalt.is_valid_many("iban", source))
    assert values == expected
    source = column_of(producer, texts, layout, offset=offset, wrapped=wrapped, outer_nulls=outer_nulls)
    tree, rows = read_exported(norvalt.validate_many("iban", source))
    columns = [child["name"] for child in tree["children"]]
    assert rows == [None if offset + i in outer_nulls else row
                    for i, row in enumerate(expected_rows("iban", shown, columns))]
    assert producer.all_released_once()


@pytest.mark.parametrize("layout", LAYOUTS)
@pytest.mark.parametrize("wrapped", [False, True], ids=["column", "table"])
def test_streams_of_chunks_answer_as_one_column(layout, wrapped):
    texts = with_nulls(texts_for("validate_email"))
    cuts = [0, 0, 3, 4, 10, 10, len(texts)]  # empty chunks too
    chunks = [texts[a:b] for a, b in zip(cuts, cuts[1:])]
    producer = Producer()
    for function, expected in ((norvalt.is_valid_many, expected_verdicts("email", texts)),
                               (norvalt.validate_many, None)):
        arrays = [producer.string_array(chunk, layout, wrapped=wrapped) for chunk in chunks]
        source = producer.stream_source(lambda: producer.string_schema(layout, wrapped), arrays)
        tree, values = read_exported(function("email", source))
        if expected is None:
            expected = expected_rows("email", texts, [c["name"] for c in tree["children"]])
        assert values == expected
    assert producer.all_released_once()


def test_a_stream_without_chunks_answers_an_empty_column():
    producer = Producer()
    source = producer.stream_source(lambda: producer.string_schema("vu"), [])
    column = norvalt.validate_many("bic", source)
    assert len(column) == 0
    tree, values = read_exported(column)
    assert values == [] and [c["name"] for c in tree["children"]][:5] == COMMON_KEYS
    assert producer.all_released_once()


def test_view_texts_inline_and_in_several_buffers():
    # string_view keeps up to 12 bytes inline, longer ones in data buffers.
    texts = ["a@b.test", "abc@def.test", "abcd@efg.test", "x" * 40 + "@example.test",
             "John.Doe@Mail.Example.TEST", None, "a" * 64 + "@b.test"] * 5
    producer = Producer()
    source = column_of(producer, texts, "vu", view_buffer_size=50)
    _, values = read_exported(norvalt.is_valid_many("email", source))
    assert values == expected_verdicts("email", texts)
    assert producer.all_released_once()


def test_texts_that_are_not_utf8_get_answers():
    # Arrow producers do not always check UTF-8; the core judges the bytes,
    # and every text of the answer is UTF-8.
    texts = [b"\xff\xfe", b"DE89 3704 0044 0532 0130 00\xff", b"\xc3", "DE89 3704 0044 0532 0130 00"]
    producer = Producer()
    _, values = read_exported(norvalt.is_valid_many("iban", column_of(producer, texts)))
    assert values == [False, False, False, True]
    _, rows = read_exported(norvalt.validate_many("iban", column_of(producer, texts)))
    assert [row["is_valid"] for row in rows] == values
    assert producer.all_released_once()


# ---------------------------------------------------------------- threads


def many_texts(n, seed):
    pool = [t for kind in ("iban", "email") for t in texts_for(f"validate_{kind}")]
    rng = random.Random(seed)
    return [None if rng.random() < 0.05 else rng.choice(pool) for _ in range(n)]


@pytest.mark.parametrize("kind", ["iban", "email", "isbn"])
def test_thread_counts_give_the_same_answers_in_the_same_order(kind):
    texts = many_texts(50_021, seed=len(kind))
    cuts = [0, 997, 4096, 4097, 30_000, 50_021]  # chunk ends that fall inside a thread's share
    producer = Producer()

    def stream():
        arrays = [producer.string_array(texts[a:b], "u") for a, b in zip(cuts, cuts[1:])]
        return producer.stream_source(lambda: producer.string_schema("u"), arrays)

    verdicts = expected_verdicts(kind, texts)
    rows = None
    for threads in (1, 2, 3, 8, 13, 64):
        assert read_exported(norvalt.is_valid_many(kind, stream(), threads=threads))[1] == verdicts
        if threads in (1, 3, 64):
            tree, got = read_exported(norvalt.validate_many(kind, stream(), threads=threads))
            if rows is None:
                rows = expected_rows(kind, texts, [c["name"] for c in tree["children"]])
            assert got == rows
        plain = [t for t in texts if t is not None]
        assert norvalt.is_valid_many(kind, plain, threads=threads) == [v for v in verdicts if v is not None]
    assert producer.all_released_once()


# Texts that grow along the column: the first rows promise less than the
# later ones take, whose texts must then be brought in from elsewhere.
GROWING = {
    "short_then_long": ["x"] * 8_192 + ["DE89 3704 0044 0532 0130 00", "GB82 WEST 1234 5698 7654 32"] * 3_000,
    "nulls_then_texts": [None] * 9_000 + ["DE89370400440532013000", "DE89 3704 0044 0532 0130 01"] * 3_000,
    "long_then_short": ["NO9386011117947"] * 9_000 + ["LC55HEMM000100010012001200023015"] * 4_000,
    # a block begun in the column's room that runs out of it part-way
    "longer_within_a_block": ["DE89370400440532013000"] * 8_192 + ["LC55 HEMM 0001 0001 0012 0012 0002 3015"] * 6_000,
}


@pytest.mark.parametrize("case", list(GROWING))
@pytest.mark.parametrize("threads", [1, 5])
def test_texts_longer_than_the_first_rows_promise(case, threads):
    texts = GROWING[case]
    producer = Producer()
    tree, got = read_exported(norvalt.validate_many("iban", column_of(producer, texts), threads=threads))
    assert got == expected_rows("iban", texts, [c["name"] for c in tree["children"]])
    assert producer.all_released_once()


@pytest.mark.parametrize("threads", [1, 3])
def test_an_answer_in_the_memory_of_a_released_one_is_its_own(threads):
    # The large buffers of a released answer serve the next: long texts set
    # every byte and bit first, then shorter ones with nulls and failures
    # must show none of what was left there.
    pa = pytest.importorskip("pyarrow")
    long, n = b"LC55HEMM000100010012001200023015", 300_000
    offsets = pa.py_buffer(array.array("i", range(0, len(long) * (n + 1), len(long))))
    answer = norvalt.validate_many("iban", pa.Array.from_buffers(pa.string(), n, [None, offsets, pa.py_buffer(long * n)]),
                                   threads=threads)
    del answer
    texts = many_texts(1_000, seed=3)
    expected = pa.array(norvalt.validate_many("iban", pa.array(texts)))
    got = pa.array(norvalt.validate_many("iban", pa.array(texts * 300), threads=threads))
    assert [k for k in range(300) if not got.slice(1_000 * k, 1_000).equals(expected)] == []


def test_the_default_thread_count_gives_the_same_answers():
    texts = many_texts(20_000, seed=7)
    producer = Producer()
    _, values = read_exported(norvalt.is_valid_many("iban", column_of(producer, texts)))
    assert values == expected_verdicts("iban", texts)
    assert norvalt.is_valid_many("iban", [t for t in texts if t], threads=None) == \
        norvalt.is_valid_many("iban", [t for t in texts if t], threads=1)


def test_a_list_changed_by_another_thread_while_it_is_read():
    # The lock is released between blocks of a list: another thread may
    # shorten it, lengthen it and drop its strs meanwhile. Each answer is
    # the verdict of a text that was in the list, and none outlives its str.
    valid, invalid = "DE89370400440532013000", "DE89370400440532013001"
    values = [valid, invalid] * 5000
    stop = threading.Event()

    def change():
        while not stop.is_set():
            del values[6000:]
            time.sleep(0)  # lets the reader on between the changes
            values.extend([valid + " ", invalid + " "] * 4000)  # new strs each time
            time.sleep(0)
            del values[10_000:]

    changer = threading.Thread(target=change)
    changer.start()
    lengths = set()
    try:
        for _ in range(100):
            answers = norvalt.is_valid_many("iban", values, threads=1)
            assert set(answers) <= {True, False} and answers[:6000] == [True, False] * 3000
            lengths.add(len(answers))
    finally:
        stop.set()
        changer.join()
    assert min(lengths) >= 6000 and max(lengths) <= 14_000


# Each limit leaves the process this many MiB of address space more than it
# uses: from too little for anything to enough for some workers and not for
# others (where a worker that could not set itself up once killed the
# process), up to enough for the whole call; twice, as the allocator's state
# left by one call changes where the next runs short.
ADDRESS_SPACE_MARGINS_MIB = list(range(16, 145, 16)) * 2

ADDRESS_SPACE_SCRIPT = r"""
import array, ctypes, resource, sys
import norvalt
from arrow_ctypes import (ARRAY_NAME, SCHEMA_NAME, ArrowArray, ArrowSchema, Producer,
                          _capsule_pointer)

n = 65_536  # 16 slots of the work: workers as many as the cores allow
texts = [b"DE89370400440532013000", b"DE89370400440532013001"]  # valid, invalid
producer = Producer()
ends = array.array("q", [22 * i for i in range(n + 1)])
offsets = producer._buffer(ends.tobytes())
data = producer._buffer(b"".join(texts[i % 2] for i in range(n)))

def column():
    return producer.array_source(producer.string_schema("U"), producer._node(n, 0, 0, [None, offsets, data]))

def buffers(column):
    # Every byte of the answer (the capsules stay unconsumed: theirs to release).
    schema_capsule, array_capsule = column.__arrow_c_array__()
    schema = ctypes.cast(_capsule_pointer(schema_capsule, SCHEMA_NAME), ctypes.POINTER(ArrowSchema)).contents
    root = ctypes.cast(_capsule_pointer(array_capsule, ARRAY_NAME), ctypes.POINTER(ArrowArray)).contents
    seen = [root.length, root.null_count]
    for k in range(root.n_children):
        fmt, child = schema.children[k].contents.format, root.children[k].contents
        m = child.length
        sizes = {b"b": [(m + 7) // 8] * 2, b"C": [(m + 7) // 8, m], b"u": [(m + 7) // 8, 4 * (m + 1)],
                 b"U": [(m + 7) // 8, 8 * (m + 1)]}[fmt]
        seen.append(child.null_count)
        for b, size in enumerate(sizes):
            seen.append(ctypes.string_at(child.buffers[b], size) if child.buffers[b] else None)
        if fmt in (b"u", b"U"):
            width = 4 if fmt == b"u" else 8
            end = int.from_bytes(seen[-1][-width:], "little")
            seen.append(ctypes.string_at(child.buffers[2], end))
    return seen

expected = buffers(norvalt.validate_many("iban", column(), threads=1))

def in_use():
    with open("/proc/self/statm") as statm:
        return int(statm.read().split()[0]) * resource.getpagesize()

_, hard = resource.getrlimit(resource.RLIMIT_AS)
outcomes = []
for margin in map(int, sys.argv[1:]):
    source = column()
    resource.setrlimit(resource.RLIMIT_AS, (in_use() + (margin << 20), hard))
    try:
        answer = norvalt.validate_many("iban", source, threads=128)
    except MemoryError:
        outcomes.append("MemoryError")
        continue
    finally:
        resource.setrlimit(resource.RLIMIT_AS, (hard, hard))
    outcomes.append("answered" if buffers(answer) == expected else "wrong")
    del answer
print(" ".join(outcomes))
"""


def runs_on_libcxxabi():
    with open("/proc/self/maps") as maps:
        return "libc++abi.so" in maps.read()


@pytest.mark.skipif(not sys.platform.startswith("linux"), reason="RLIMIT_AS is enforced on Linux")
@pytest.mark.skipif(SANITIZED, reason="the sanitizer runtime's own reservations need far more address space")
def test_workers_short_of_address_space_never_kill_the_process():
    if runs_on_libcxxabi():
        # Debian's LLVM 14: its emergency exception memory is misaligned, so
        # any throw once malloc fails crashes in the unwinder, on any thread.
        pytest.skip("libc++abi's exceptions cannot be thrown once memory is out")
    # Many threads asked for near address-space exhaustion: each call answers
    # as without a limit (on fewer threads) or raises MemoryError.
    paths = [str(Path(__file__).resolve().parent), str(Path(norvalt.__file__).resolve().parent.parent)]
    env = dict(os.environ, PYTHONPATH=os.pathsep.join(paths + [os.environ.get("PYTHONPATH", "")]))
    run = subprocess.run([sys.executable, "-c", ADDRESS_SPACE_SCRIPT, *map(str, ADDRESS_SPACE_MARGINS_MIB)],
                         capture_output=True, text=True, env=env, timeout=120)
    assert run.returncode == 0, run.stderr[-2000:]
    outcomes = run.stdout.split()
    assert len(outcomes) == len(ADDRESS_SPACE_MARGINS_MIB)
    assert set(outcomes) <= {"answered", "MemoryError"}, outcomes


# ---------------------------------------------------------------- strict


@pytest.mark.parametrize("kind", KINDS)
def test_strict_uses_the_strict_form_or_the_lenient_one(kind):
    texts = with_nulls(texts_for(f"validate_{kind}") + STRICT_VALID.get(kind, []))
    plain = [t for t in texts if t is not None]
    assert norvalt.is_valid_many(kind, plain, strict=True) == expected_verdicts(kind, plain, strict=True)
    assert norvalt.validate_many(kind, plain, strict=True) == [validate_function(kind, True)(t) for t in plain]
    producer = Producer()
    _, values = read_exported(norvalt.is_valid_many(kind, column_of(producer, texts), strict=True))
    assert values == expected_verdicts(kind, texts, strict=True)
    tree, rows = read_exported(norvalt.validate_many(kind, column_of(producer, texts, "vu"), strict=True))
    columns = [child["name"] for child in tree["children"]]
    assert columns == COMMON_KEYS + detail_keys(kind, strict=True)
    assert rows == expected_rows(kind, texts, columns, strict=True)
    assert norvalt.is_valid_many(kind, plain, strict=False) == expected_verdicts(kind, plain)
    assert producer.all_released_once()


# ---------------------------------------------------------------- what is refused


def raises(exception, message, function, *args, **kwargs):
    with pytest.raises(exception) as caught:
        function(*args, **kwargs)
    assert str(caught.value) == message


@pytest.mark.parametrize("function", BULK)
@pytest.mark.parametrize("make", [list, tuple, iter], ids=["list", "tuple", "iterator"])
def test_an_item_that_is_not_str_is_named_by_position(function, make):
    for values, position, name in ((["DE89", "x", 3], 2, "int"), ([None], 0, "NoneType"),
                                   (["a", b"DE89"], 1, "bytes")):
        raises(TypeError, f"argument 'values': item {position}: '{name}' object cannot be converted to 'str'",
               function, "iban", make(values))


@pytest.mark.parametrize("function", BULK)
def test_what_is_no_column_is_refused(function):
    raises(TypeError, "argument 'values': 'int' object is neither an Arrow array or stream nor an iterable of str",
           function, "iban", 3)
    for text in ("DE89 3704 0044 0532 0130 00", b"DE89", bytearray(b"DE89")):
        name = type(text).__name__
        raises(TypeError, f"argument 'values': a '{name}' object is one value, not a column; pass a list of str",
               function, "iban", text)


@pytest.mark.parametrize("function", BULK)
def test_a_failing_arrow_attribute_is_raised_not_read_as_an_iterable(function):
    class Broken(list):
        @property
        def __arrow_c_stream__(self):
            raise RuntimeError("no stream today")

    # Iterable as a list would read it; the error of the look-up comes first.
    raises(RuntimeError, "no stream today", function, "iban", Broken(["DE89"]))


@pytest.mark.parametrize("function", BULK)
@pytest.mark.parametrize("make", [list, tuple, iter], ids=["list", "tuple", "iterator"])
@pytest.mark.parametrize("threads", [1, 4])
def test_a_lone_surrogate_raises_as_for_one_call(function, make, threads):
    # The interpreter's error, as one call raises it, and the item's position.
    with pytest.raises(UnicodeEncodeError) as caught:
        function("iban", make(["DE89", "DE89\ud800"]), threads=threads)
    assert caught.value.object == "DE89\ud800"
    assert (caught.value.start, caught.value.end) == (4, 5)
    assert str(caught.value) == ("'utf-8' codec can't encode character '\\ud800' in position 4: "
                                 "surrogates not allowed (argument 'values': item 1)")


# Types whose metaclass raises, lies or refuses every attribute when asked
# for __qualname__: messages name them as the class statements did.
@pytest.mark.parametrize("function", BULK)
@pytest.mark.parametrize("cls, name", [(Hostile, "Hostile"), (Liar, "Liar"), (Locked, "Locked")],
                         ids=["raises", "not-a-str", "no-attributes"])
def test_a_type_whose_name_cannot_be_asked_for(function, cls, name):
    raises(TypeError, f"argument 'values': item 1: '{name}' object cannot be converted to 'str'",
           function, "iban", ["DE89", cls()])
    raises(TypeError, f"argument 'threads': '{name}' object cannot be interpreted as an integer",
           function, "iban", [], threads=cls())
    raises(TypeError, f"argument 'strict': '{name}' object cannot be converted to 'bool'",
           function, "iban", [], cls())
    raises(TypeError, f"argument 'values': '{name}' object is neither an Arrow array or stream nor an iterable of str",
           function, "iban", cls())


@pytest.mark.parametrize("function", BULK)
def test_arguments_are_checked(function):
    name = function.__name__
    raises(ValueError, "unknown kind 'IBAN'; did you mean 'iban'? (norvalt.kinds() lists every kind)",
           function, "IBAN", [])
    raises(TypeError, "argument 'kind': 'NoneType' object cannot be converted to 'str'", function, None, [])
    raises(TypeError, "argument 'strict': 'int' object cannot be converted to 'bool'", function, "iban", [], 1)
    raises(TypeError, "argument 'threads': 'str' object cannot be interpreted as an integer",
           function, "iban", [], threads="2")
    raises(TypeError, "argument 'threads': 'bool' object cannot be interpreted as an integer",
           function, "iban", [], threads=True)
    for threads in (0, -1, -(2 ** 70)):
        raises(ValueError, f"argument 'threads' must be at least 1, got {threads}", function, "iban", [],
               threads=threads)
    raises(TypeError, f"{name}() missing 1 required positional argument: 'values'", function, "iban")
    raises(TypeError, f"{name}() got an unexpected keyword argument 'thread'", function, "iban", [], thread=1)
    assert function("iban", [], False, 2 ** 70) == []  # more threads than there are: as many as there is work for
    assert function(values=["DE89"], kind="iban", strict=False, threads=None) == function("iban", ["DE89"])


@pytest.mark.parametrize("function", BULK)
def test_arrow_columns_of_other_types_are_refused_and_released(function):
    producer = Producer()
    source = producer.array_source(producer.schema("l", "n"), producer.int_array([1, 2]))
    raises(TypeError, "argument 'values': an Arrow column of strings was expected (format 'u', 'U' or 'vu'), "
           "not format 'l'", function, "iban", source)
    two = producer.schema("+s", "", [producer.schema("u", "a", label="child schema"),
                                      producer.schema("u", "b", label="child schema")])
    source = producer.array_source(two, producer.string_array(["x"], "u"))
    raises(TypeError, "argument 'values': a table of 2 columns; pass one column of strings", function, "iban", source)
    source = producer.stream_source(lambda: producer.schema("z", "bytes"), [producer.string_array(["x"])])
    raises(TypeError, "argument 'values': an Arrow column of strings was expected (format 'u', 'U' or 'vu'), "
           "not format 'z'", function, "iban", source)
    assert producer.all_released_once()


@pytest.mark.parametrize("function", BULK)
def test_a_failing_stream_is_an_error_and_everything_is_released(function):
    producer = Producer()
    arrays = [producer.string_array(["DE89 3704 0044 0532 0130 00"] * 3) for _ in range(3)]
    source = producer.stream_source(lambda: producer.string_schema("u"), arrays, fail_at=2)
    raises(RuntimeError, "argument 'values': the Arrow stream failed (error 5): the producer gave up",
           function, "iban", source)
    assert producer.all_released_once()


@pytest.mark.parametrize("function", BULK)
def test_a_view_out_of_its_buffers_is_refused_and_released(function):
    producer = Producer()
    array = producer.string_array(["a" * 20, "b" * 20], "vu")
    # Point the second view at a data buffer the array does not have.
    import ctypes

    views = array.buffers[1]
    ctypes.memmove(views + 16 + 8, (99).to_bytes(4, "little"), 4)
    source = producer.array_source(producer.string_schema("vu"), array)
    raises(ValueError, "argument 'values': malformed Arrow array (view 1 of chunk 0 points past its data buffers)",
           function, "email", source)
    assert producer.all_released_once()


# ---------------------------------------------------------------- malformed Arrow input
#
# What a consumer can see of an array's layout is checked before any answer
# is returned; each break is refused whole, naming the chunk (its number in
# a stream) and the item, and what was taken is released.


def _write(address, value, width):
    ctypes.memmove(address, value.to_bytes(width, "little", signed=True), width)


def offset(index, value):
    def change(array, layout):
        width = 4 if layout == "u" else 8
        _write(array.buffers[1] + width * index, value, width)
    return change


def view(index, length=None, buffer=None, start=None):
    def change(array, layout):
        at = array.buffers[1] + 16 * index
        for value, where in ((length, 0), (buffer, 8), (start, 12)):
            if value is not None:
                _write(at + where, value, 4)
    return change


def field(**values):
    """Sets fields of the array (of the struct, for a table)."""
    def change(array, layout):
        for name, value in values.items():
            setattr(array, name, value)
    return change


def strings(change):
    """The change made to the strings: the field of a table, or the array itself."""
    def inner(array, layout):
        change(array.children[0].contents if array.n_children else array, layout)
    return inner


def no_buffer(index):
    def change(array, layout):
        array.buffers[index if index >= 0 else array.n_buffers + index] = None
    return change


ABC = ["a", "bb", "ccc"]
LONG = ["x" * 20, "y" * 30, "short"]
# id: (layout, wrapped, texts, options of the array, change, what is wrong)
MALFORMED = {
    "offset -2**31": ("u", False, ABC, {}, offset(0, -2 ** 31), "offsets of {chunk} are negative at 0"),
    "offset -2**63": ("U", False, ABC, {}, offset(0, -2 ** 63), "offsets of {chunk} are negative at 0"),
    "offset -16 inside": ("u", False, ABC, {}, offset(2, -16), "offsets of {chunk} decrease at 1"),
    "offsets decrease": ("U", False, ABC, {}, offset(3, 1), "offsets of {chunk} decrease at 2"),
    "offsets decrease past the offset": ("u", False, ABC, {"offset": 1}, offset(3, 2),
                                         "offsets of {chunk} decrease at 1"),
    "overflowing offsets": ("u", False, ABC, {}, offset(1, 2 ** 31 - 1), "offsets of {chunk} decrease at 1"),
    "negative length": ("u", False, ABC, {}, field(length=-1), "{chunk} has a negative length"),
    "negative offset": ("vu", False, ABC, {}, field(offset=-1), "{chunk} has a negative offset"),
    "offset past any memory": ("U", False, ABC, {}, field(offset=2 ** 62), "the offset and length of {chunk} overflow"),
    "struct longer than its field": ("u", True, ABC, {}, field(length=4), "{chunk} is longer than its field (0 + 4 > 3)"),
    "struct past its field": ("vu", True, ABC, {"offset": 2}, field(length=2),
                              "{chunk} is longer than its field (2 + 2 > 3)"),
    "struct and field offsets overflow": ("u", True, ABC, {"offset": 1}, strings(field(offset=2 ** 63 - 1)),
                                          "the offsets of {chunk} and of its field overflow"),
    "field of negative offset": ("U", True, ABC, {}, strings(field(offset=-1)),
                                 "the field of {chunk} has a negative length or offset"),
    "struct without its field": ("u", True, ABC, {}, field(n_children=0), "{chunk} is a struct without its field"),
    "no data under texts": ("u", False, ABC, {}, no_buffer(2), "{chunk} has no data buffer, yet its offsets reach 6"),
    "no data under the texts of a field": ("U", True, ABC, {"offset": 1}, strings(no_buffer(2)),
                                           "{chunk} has no data buffer, yet its offsets reach 6"),
    "null view data buffer": ("vu", False, LONG, {}, no_buffer(2), "data buffer 0 of {chunk} is null"),
    "no sizes of the view buffers": ("vu", False, LONG, {}, no_buffer(-1), "{chunk} has no sizes of its data buffers"),
    "view of negative length": ("vu", False, LONG, {}, view(2, length=-1), "view 2 of {chunk} has a negative length"),
    "view past its buffer": ("vu", False, LONG, {}, view(1, start=2 ** 31 - 1),
                             "view 1 of {chunk} points past its data buffers"),
    "view of no buffer": ("vu", False, LONG, {}, view(0, buffer=-1), "view 0 of {chunk} points past its data buffers"),
    "nulls without a bitmap": ("u", False, ["a", None, "b"], {}, no_buffer(0),
                               "{chunk} has a null count of 1 but no validity bitmap"),
    "a field's nulls without a bitmap": ("vu", True, ["a", None, "b"], {}, strings(no_buffer(0)),
                                         "the field of {chunk} has a null count of 1 but no validity bitmap"),
    "a struct's nulls without a bitmap": ("u", True, ABC, {"outer_nulls": {1}}, no_buffer(0),
                                          "{chunk} has a null count of 1 but no validity bitmap"),
    "no offsets": ("U", False, ABC, {}, no_buffer(1), "{chunk} has no offsets buffer"),
    "no views": ("vu", True, ABC, {}, strings(no_buffer(1)), "the field of {chunk} has no views buffer"),
    "too few buffers": ("u", False, ABC, {}, field(n_buffers=2), "{chunk} has 2 buffers, not 3"),
    "too few view buffers": ("vu", False, ABC, {}, field(n_buffers=2), "{chunk} has 2 buffers, not 3 or more"),
}


@pytest.mark.parametrize("function", BULK)
@pytest.mark.parametrize("how", ["array", "stream"])
@pytest.mark.parametrize("case", list(MALFORMED))
def test_malformed_arrow_input_is_refused_whole(function, how, case):
    layout, wrapped, texts, options, change, what = MALFORMED[case]
    producer = Producer()
    bad = producer.string_array(texts, layout, wrapped=wrapped, **options)
    change(bad, layout)
    if how == "array":
        source, chunk = producer.array_source(producer.string_schema(layout, wrapped), bad), "chunk 0"
    else:
        # Well-formed chunks before it, an empty one too: the third is named.
        arrays = [producer.string_array(ABC, layout, wrapped=wrapped), producer.string_array([], layout,
                                                                                             wrapped=wrapped), bad]
        source = producer.stream_source(lambda: producer.string_schema(layout, wrapped), arrays)
        chunk = "chunk 2"
    raises(ValueError, f"argument 'values': malformed Arrow array ({what.format(chunk=chunk)})",
           function, "email", source)
    assert producer.all_released_once()


# The offsets and views between a chunk's first and last offset are checked
# by the threads as they read them: a fault far into a long column (past the
# first block of rows), under a null, or one that would lead a reader out of
# the chunk's bytes is refused as the check of the whole input names it.
LONG_COLUMN = ["DE89370400440532013000", None, "someone@example.com"] * 4000
# id: (layout, change, what is wrong)
DEEP_MALFORMED = {
    "decrease far in": ("u", offset(11000, 0), "offsets of {chunk} decrease at 10999"),
    "decrease under a null": ("U", offset(10001, 5), "offsets of {chunk} decrease at 10000"),
    "offsets below the first": ("u", offset(9000, -5), "offsets of {chunk} decrease at 8999"),
    "offsets past the last": ("u", offset(9000, 2 ** 31 - 1), "offsets of {chunk} decrease at 9000"),
    "view of a null": ("vu", view(10000, length=-1), "view 10000 of {chunk} has a negative length"),
    "view far in": ("vu", view(9002, start=2 ** 31 - 1), "view 9002 of {chunk} points past its data buffers"),
}


@pytest.mark.parametrize("function", BULK)
@pytest.mark.parametrize("threads", [1, 4])
@pytest.mark.parametrize("case", list(DEEP_MALFORMED))
def test_a_fault_deep_in_a_long_column_is_refused_whole(function, threads, case):
    layout, change, what = DEEP_MALFORMED[case]
    producer = Producer()
    bad = producer.string_array(LONG_COLUMN, layout, view_buffer_size=1 << 20)
    change(bad, layout)
    source = producer.array_source(producer.string_schema(layout), bad)
    raises(ValueError, f"argument 'values': malformed Arrow array ({what.format(chunk='chunk 0')})",
           function, "iban", source, threads=threads)
    assert producer.all_released_once()


@pytest.mark.parametrize("function", BULK)
def test_the_first_fault_of_a_stream_is_named(function):
    # Offsets that decrease in chunk 1 come before chunk 2's missing bytes,
    # which the import sees at once.
    producer = Producer()
    decreasing = producer.string_array(LONG_COLUMN, "u")
    offset(9000, 0)(decreasing, "u")
    no_bytes = producer.string_array(ABC, "u")
    no_buffer(2)(no_bytes, "u")
    arrays = [producer.string_array(ABC, "u"), decreasing, no_bytes]
    source = producer.stream_source(lambda: producer.string_schema("u"), arrays)
    raises(ValueError, "argument 'values': malformed Arrow array (offsets of chunk 1 decrease at 8999)",
           function, "iban", source, threads=4)
    assert producer.all_released_once()


def null_callback(name):
    def change(stream):
        setattr(stream, name, {"get_schema": GetSchema, "get_next": GetNext}[name]())
    return change


@pytest.mark.parametrize("function", BULK)
@pytest.mark.parametrize("name", ["get_schema", "get_next"])
def test_a_stream_without_its_callbacks_is_refused(function, name):
    producer = Producer()
    source = producer.stream_source(lambda: producer.string_schema("u"), [producer.string_array(ABC)])
    null_callback(name)(source.stream)
    raises(ValueError, f"argument 'values': malformed Arrow stream (no {name} callback)", function, "iban", source)
    assert producer.all_released_once()


@pytest.mark.parametrize("function", BULK)
def test_chunk_lengths_past_an_int64_are_refused_before_any_is_read(function):
    # Lengths no memory could hold: the sum is refused before an offset is read.
    producer = Producer()
    offsets = producer._buffer(bytes(8))
    arrays = [producer._node(2 ** 59 - 2, 0, 0, [None, offsets, None]) for _ in range(17)]
    source = producer.stream_source(lambda: producer.string_schema("u"), arrays)
    raises(ValueError, "argument 'values': malformed Arrow array (the lengths of the chunks overflow at chunk 16)",
           function, "iban", source)
    assert producer.all_released_once()


# ---------------------------------------------------------------- refused capsules
#
# The producer's capsule destructors are Python code (tests/arrow_ctypes.py):
# a capsule freed while our error is set must neither lose it nor fail to
# release what it holds.


def answering(make):
    class Source:
        def __arrow_c_array__(self, requested_schema=None):
            return make()

        def __iter__(self):  # not reached: the Arrow interface comes first
            raise AssertionError

    return Source()


def streaming(make):
    class Source:
        def __arrow_c_stream__(self, requested_schema=None):
            return make()

    return Source()


def _released(producer, structure):
    structure.release(ctypes.pointer(structure))
    return structure


def _stream(producer):
    return producer.stream_source(lambda: producer.string_schema("u"), [producer.string_array(ABC)]).stream


NO_PAIR = (TypeError, "argument 'values': __arrow_c_array__() answered no pair of capsules")
CAPSULES = {
    "schema of the wrong name": (lambda p: (p.capsule(p.string_schema("u"), b"arrow_schema_v2"),
                                            p.capsule(p.string_array(ABC), ARRAY_NAME)),
                                 TypeError, "argument 'values': the Arrow interface answered no 'arrow_schema' capsule"),
    "array of the wrong name": (lambda p: (p.capsule(p.string_schema("u"), SCHEMA_NAME),
                                           p.capsule(p.string_array(ABC), SCHEMA_NAME)),
                                TypeError, "argument 'values': the Arrow interface answered no 'arrow_array' capsule"),
    "swapped": (lambda p: (p.capsule(p.string_array(ABC), ARRAY_NAME), p.capsule(p.string_schema("u"), SCHEMA_NAME)),
                TypeError, "argument 'values': the Arrow interface answered no 'arrow_schema' capsule"),
    "consumed schema": (lambda p: (p.capsule(_released(p, p.string_schema("u")), SCHEMA_NAME),
                                   p.capsule(p.string_array(ABC), ARRAY_NAME)),
                        ValueError, "argument 'values': the 'arrow_schema' capsule was already consumed"),
    "consumed array": (lambda p: (p.capsule(p.string_schema("u"), SCHEMA_NAME),
                                  p.capsule(_released(p, p.string_array(ABC)), ARRAY_NAME)),
                       ValueError, "argument 'values': the 'arrow_array' capsule was already consumed"),
    "a stream": (lambda p: p.capsule(_stream(p), STREAM_NAME), *NO_PAIR),
    "a list": (lambda p: [p.capsule(p.string_schema("u"), SCHEMA_NAME), p.capsule(p.string_array(ABC), ARRAY_NAME)],
               *NO_PAIR),
    "a 3-tuple": (lambda p: (p.capsule(p.string_schema("u"), SCHEMA_NAME), p.capsule(p.string_array(ABC), ARRAY_NAME),
                             p.capsule(_stream(p), STREAM_NAME)), *NO_PAIR),
}


@pytest.mark.parametrize("function", BULK)
@pytest.mark.parametrize("case", list(CAPSULES))
def test_refused_capsules_are_released_and_the_error_kept(function, case):
    make, error, message = CAPSULES[case]
    producer = Producer()
    raises(error, message, function, "iban", answering(lambda: make(producer)))
    assert producer.made and producer.all_released_once()


STREAM_CAPSULES = {
    "an array capsule": (lambda p: p.capsule(p.string_array(ABC), ARRAY_NAME),
                         TypeError, "argument 'values': the Arrow interface answered no 'arrow_array_stream' capsule"),
    "a consumed stream": (lambda p: p.capsule(_released(p, _stream(p)), STREAM_NAME),
                          ValueError, "argument 'values': the 'arrow_array_stream' capsule was already consumed"),
    "a pair": (lambda p: (p.capsule(_stream(p), STREAM_NAME), p.capsule(_stream(p), STREAM_NAME)),
               TypeError, "argument 'values': the Arrow interface answered no 'arrow_array_stream' capsule"),
}


@pytest.mark.parametrize("function", BULK)
@pytest.mark.parametrize("case", list(STREAM_CAPSULES))
def test_refused_stream_capsules_are_released_and_the_error_kept(function, case):
    make, error, message = STREAM_CAPSULES[case]
    producer = Producer()
    raises(error, message, function, "iban", streaming(lambda: make(producer)))
    assert producer.made and producer.all_released_once()


# ---------------------------------------------------------------- the answer for Arrow input


def test_the_answer_is_an_arrow_column():
    producer = Producer()
    column = norvalt.is_valid_many("isin", column_of(producer, ["XS0000000017", None, "XS0000000018"]))
    assert type(column) is norvalt._extra.ArrowColumn
    assert len(column) == 3
    assert repr(column) == "<norvalt ArrowColumn bool, length 3, 1 null>"
    rows = norvalt.validate_many("lei", column_of(producer, ["ABCD00EFGH1234567835"]))
    assert repr(rows) == ("<norvalt ArrowColumn struct<is_valid, compact, formatted, error, kind, lou_prefix>, "
                          "length 1, 0 null>")
    with pytest.raises(TypeError):
        type(column)()


def test_every_export_is_its_own_and_outlives_the_column():
    producer = Producer()
    texts = ["GB82 WEST 1234 5698 7654 32", None, "GB82"]
    column = norvalt.validate_many("iban", column_of(producer, texts))
    first = read_exported(column)
    assert read_exported(column) == first
    assert column.__arrow_c_array__(None) is not None
    capsules = column.__arrow_c_array__(requested_schema=None)
    stream = read_exported_stream(column)
    del column
    assert read_capsules(*capsules) == first
    assert stream == (first[0], [first[1]])
    assert producer.all_released_once()


def test_a_stream_export_holds_one_array():
    producer = Producer()
    tree, chunks = read_exported_stream(norvalt.is_valid_many("ean", column_of(producer, ["96385074", None])))
    assert tree["format"] == "b" and chunks == [[True, None]]


def test_exports_are_released_from_any_thread():
    producer = Producer()
    texts = with_nulls(texts_for("validate_lei"))
    column = norvalt.validate_many("lei", column_of(producer, texts))
    expected = read_exported(column)
    exports = [column.__arrow_c_array__() for _ in range(16)]
    del column
    got = []
    threads = [threading.Thread(target=lambda pair=pair: got.append(read_capsules(*pair))) for pair in exports]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    assert got == [expected] * len(exports)
    assert producer.all_released_once()
