"""pydantic types for every kind: ``norvalt.pydantic.IBAN``, ``VATStrict``...

Made from ``norvalt.kinds()`` when this module is imported, so a new kind has
its types without an edit here. The name of a kind's type is the kind's name
in capitals, a dot written as an underscore (``iban`` is ``IBAN``,
``credit_card`` is ``CREDIT_CARD``, ``br.cnpj`` is ``BR_CNPJ``); a kind with
a strict form also has ``<name>Strict`` (``IBANStrict``). ``type_name``
gives the rule as a function.

Each type is ``Annotated[Identifier, Validated(kind)]``: it takes a ``str``,
validates it with ``norvalt.validate`` and gives an ``Identifier``, the
compact form as a ``str`` that also carries the whole result. A text that
fails raises pydantic's ``ValidationError`` whose error type is
``norvalt_<error code>`` (``norvalt_invalid_checksum``). The value is
written back (Python and JSON dumps) as its compact form, a plain ``str``,
which validates to the same value again. The JSON schema is a string with
the kind's title as its description and its example as its one example.

Needs pydantic 2 (``pip install "norvalt[pydantic]"``).
"""

import functools
import sys
from typing import Any, Callable, Dict, List, Mapping, Tuple

from . import _extra

try:
    from pydantic import GetCoreSchemaHandler, GetJsonSchemaHandler
    from pydantic.json_schema import JsonSchemaValue
    from pydantic_core import PydanticCustomError, core_schema
except ImportError as error:  # pragma: no cover - depends on what is installed
    raise ImportError('norvalt.pydantic needs pydantic 2: pip install "norvalt[pydantic]"') from error

if sys.version_info >= (3, 9):
    from typing import Annotated
else:  # pragma: no cover - pydantic brings typing_extensions
    from typing_extensions import Annotated


_new_str = str.__new__


class Identifier(str):
    """A valid identifier: its compact form, as a ``str``. ``result`` is the
    dictionary ``norvalt.validate`` answered for it (``result["country"]``...)."""

    result: Dict[str, Any]

    def __new__(cls, result: Dict[str, Any]) -> "Identifier":
        self = _new_str(cls, result["compact"])
        self.result = result
        return self

    @property
    def kind(self) -> str:
        """The kind's name (``"iban"``)."""
        return str(self.result["kind"])

    @property
    def formatted(self) -> str:
        """The display form (``"DE89 3704 0044 0532 0130 00"``)."""
        return str(self.result["formatted"])

    # str's own would rebuild the object from the bare text, without its result.
    def __getnewargs__(self) -> Tuple[Dict[str, Any]]:  # type: ignore[override]
        return (self.result,)

    def __repr__(self) -> str:
        return f"Identifier({str(self)!r}, kind={self.kind!r})"


def _records() -> Dict[str, Mapping[str, Any]]:
    return {record["name"]: record for record in _extra.kinds()}


def _validator(kind: str, strict: bool) -> Callable[[str], Dict[str, Any]]:
    """The kind's own validate_<kind> (or its strict form) where the package
    has it, a call that skips the look-up by name; otherwise validate(kind)."""
    import norvalt

    function = getattr(norvalt, "validate_" + kind.replace(".", "_") + ("_strict" if strict else ""), None)
    if callable(function):
        return function  # type: ignore[no-any-return]
    validate: Callable[..., Dict[str, Any]] = _extra.validate
    return functools.partial(validate, kind, strict=strict)


class Validated:
    """The pydantic marker of one kind (its strict form with ``strict=True``):
    ``Annotated[Identifier, Validated("iban", strict=True)]`` is
    ``IBANStrict``. An unknown kind raises ``ValueError`` naming the closest
    names, as ``norvalt.validate`` does."""

    __slots__ = ("kind", "strict", "title", "example", "_validate")

    def __init__(self, kind: str, *, strict: bool = False) -> None:
        record = _records().get(kind)
        if record is None:
            _extra.validate(kind, "")  # type: ignore[arg-type]  # raises, naming the closest kinds
            raise ValueError(f"unknown kind {kind!r}")  # pragma: no cover
        self.kind: str = kind
        self.strict: bool = bool(strict) and bool(record["strict"])
        self.title: str = record["title"]
        self.example: str = record["example"]
        self._validate = _validator(kind, self.strict)

    def __repr__(self) -> str:
        return f"Validated({self.kind!r}, strict={self.strict})"

    def check(self, text: str) -> Identifier:
        """The ``Identifier`` of ``text``, or ``PydanticCustomError`` of type
        ``norvalt_<error code>`` where the text fails."""
        result = self._validate(text)
        if result["is_valid"]:
            # Identifier(result) without the class call's cost: a row's share of it is large.
            value: Identifier = _new_str(Identifier, result["compact"])
            value.result = result
            return value
        code = result["error"]
        raise PydanticCustomError(
            "norvalt_" + code,
            "Not a valid {title}: {reason}",
            {"kind": self.kind, "title": self.title, "error": code, "reason": code.replace("_", " ")},
        )

    def __get_pydantic_core_schema__(self, source: Any, handler: GetCoreSchemaHandler) -> core_schema.CoreSchema:
        # str first, so that a value of another type gets pydantic's own string_type error.
        return core_schema.no_info_after_validator_function(
            self.check,
            core_schema.str_schema(),
            serialization=core_schema.plain_serializer_function_ser_schema(
                str, return_schema=core_schema.str_schema()),
        )

    def __get_pydantic_json_schema__(
        self, schema: core_schema.CoreSchema, handler: GetJsonSchemaHandler
    ) -> JsonSchemaValue:
        json_schema = handler(schema)
        json_schema.setdefault("description", self.title)
        json_schema["examples"] = [self.example]
        return json_schema


def type_name(kind: str, strict: bool = False) -> str:
    """The name of a kind's type in this module: ``type_name("br.cnpj")`` is
    ``"BR_CNPJ"``, ``type_name("iban", strict=True)`` is ``"IBANStrict"``."""
    return kind.upper().replace(".", "_") + ("Strict" if strict else "")


def _types() -> Dict[str, Any]:
    made: Dict[str, Any] = {}
    for record in _extra.kinds():
        for strict in (False, True) if record["strict"] else (False,):
            made[type_name(record["name"], strict)] = Annotated[Identifier, Validated(record["name"], strict=strict)]
    return made


# The type of every kind, by its name here.
TYPES: Dict[str, Any] = _types()
globals().update(TYPES)

__all__: List[str] = ["Identifier", "Validated", "type_name", "TYPES", *TYPES]


def __getattr__(name: str) -> Any:
    # The kinds' types are made at import; this tells type checkers that the
    # module has names they cannot see.
    raise AttributeError(f"module {__name__!r} has no attribute {name!r}")
