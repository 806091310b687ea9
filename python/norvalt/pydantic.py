"""pydantic types for every kind: ``norvalt.pydantic.IBAN``, ``VATStrict``...

Made from ``norvalt.kinds()`` when this module is imported, so a new kind has
its types without an edit here. The name of a kind's type is the kind's name
in capitals, a dot written as an underscore (``iban`` is ``IBAN``,
``credit_card`` is ``CREDIT_CARD``, ``br.cnpj`` is ``BR_CNPJ``); a kind with
a strict form also has ``<name>Strict`` (``IBANStrict``), a subclass of the
lenient type. ``type_name`` gives the rule as a function.

Each type is a ``str`` subclass of ``Identifier`` that pydantic validates
with ``norvalt.validate``: the value is the compact form, ``result`` the
whole dictionary ``validate`` answers for it. A text that fails raises
pydantic's ``ValidationError`` whose error type is ``norvalt_<error code>``
(``norvalt_invalid_checksum``). The value is written back (Python and JSON
dumps) as its compact form, a plain ``str``, which validates to the same
value again. The JSON schema is a string with the kind's title as its
description and its example as its one example.
``Annotated[str, Validated("iban", strict=True)]`` is ``IBANStrict`` written
out, for a type checker, to which the generated names are ``Any``.

Needs pydantic 2 (``pip install "norvalt[pydantic]"``).
"""

import functools
from typing import Any, Callable, ClassVar, Dict, List, Type, TypeVar

from . import _extra

try:
    from pydantic import GetCoreSchemaHandler, GetJsonSchemaHandler
    from pydantic.json_schema import JsonSchemaValue
    from pydantic_core import PydanticCustomError, core_schema
except ImportError as error:  # pragma: no cover - depends on what is installed
    raise ImportError('norvalt.pydantic needs pydantic 2: pip install "norvalt[pydantic]"') from error

_new_str = str.__new__
_Self = TypeVar("_Self", bound="Identifier")


def _validator(kind: str, strict: bool) -> Callable[[str], Dict[str, Any]]:
    """The kind's own validate_<kind> (or its strict form) where the package
    has it, a call that skips the look-up by name; otherwise validate(kind)."""
    import norvalt

    function = getattr(norvalt, "validate_" + kind.replace(".", "_") + ("_strict" if strict else ""), None)
    if callable(function):
        return function  # type: ignore[no-any-return]
    validate: Callable[..., Dict[str, Any]] = _extra.validate
    return functools.partial(validate, kind, strict=strict)


class Identifier(str):
    """A valid identifier of one kind: its compact form, as a ``str``. The
    kinds' types are its subclasses; ``IBAN("de89 3704 0044 0532 0130 00")``
    validates as pydantic does, raising ``ValueError`` where the text fails."""

    __slots__ = ()
    kind: ClassVar[str] = ""
    strict: ClassVar[bool] = False
    kind_title: ClassVar[str] = ""  # not "title": that is a method of str
    example: ClassVar[str] = ""
    _validate: ClassVar[Callable[[str], Dict[str, Any]]]

    def __new__(cls: Type[_Self], text: str) -> _Self:
        if not cls.kind:
            raise TypeError("Identifier is the base of the kinds' types (norvalt.pydantic.IBAN, ...)")
        result = cls._validate(text)
        if not result["is_valid"]:
            raise ValueError(f"not a valid {cls.kind_title}: {result['error']}")
        return _new_str(cls, result["compact"])

    @property
    def result(self) -> Dict[str, Any]:
        """The dictionary ``norvalt.validate`` answers for this value (``result["country"]``...),
        made on each reading: a value holds no more than its text."""
        return type(self)._validate(self)

    @property
    def formatted(self) -> str:
        """The display form (``"DE89 3704 0044 0532 0130 00"``)."""
        return str(self.result["formatted"])

    @classmethod
    def __get_pydantic_core_schema__(cls, source: Any, handler: GetCoreSchemaHandler) -> core_schema.CoreSchema:
        return _schema(cls)

    @classmethod
    def __get_pydantic_json_schema__(
        cls, schema: core_schema.CoreSchema, handler: GetJsonSchemaHandler
    ) -> JsonSchemaValue:
        return _json_schema(cls, schema, handler)


def _checker(cls: Type[Identifier]) -> Callable[[str], Identifier]:
    """The function pydantic calls per value, its look-ups bound once: a row's share of them is large."""
    validate, kind, title = cls._validate, cls.kind, cls.kind_title

    def check(text: str) -> Identifier:
        result = validate(text)
        if result["is_valid"]:
            return _new_str(cls, result["compact"])
        code = result["error"]
        raise PydanticCustomError(
            "norvalt_" + code,
            "Not a valid {title}: {reason}",
            {"kind": kind, "title": title, "error": code, "reason": code.replace("_", " ")},
        )

    # pydantic names a bare adapter's errors after the function: "function-after[IBAN(), str]".
    check.__name__ = check.__qualname__ = cls.__name__
    return check


def _schema(cls: Type[Identifier]) -> core_schema.CoreSchema:
    if not cls.kind:
        raise TypeError("Identifier is the base of the kinds' types: annotate with norvalt.pydantic.IBAN, ...")
    # str first, so that a value of another type gets pydantic's own string_type error.
    return core_schema.no_info_after_validator_function(
        _checker(cls),
        core_schema.str_schema(),
        serialization=core_schema.plain_serializer_function_ser_schema(str, return_schema=core_schema.str_schema()),
    )


def _json_schema(cls: Type[Identifier], schema: core_schema.CoreSchema, handler: GetJsonSchemaHandler) -> JsonSchemaValue:
    json_schema = handler(schema)
    json_schema.setdefault("description", cls.kind_title)
    json_schema["examples"] = [cls.example]
    return json_schema


def type_name(kind: str, strict: bool = False) -> str:
    """The name of a kind's type in this module: ``type_name("br.cnpj")`` is
    ``"BR_CNPJ"``, ``type_name("iban", strict=True)`` is ``"IBANStrict"``."""
    return kind.upper().replace(".", "_") + ("Strict" if strict else "")


def _make(record: Dict[str, Any], strict: bool, base: Type[Identifier]) -> Type[Identifier]:
    name = type_name(record["name"], strict)
    return type(name, (base,), {
        "__slots__": (),
        "__module__": __name__,
        "__doc__": f"{record['title']}{', strict form' if strict else ''}: a norvalt.pydantic type "
                   f"(its example: {record['example']!r}).",
        "kind": record["name"],
        "strict": strict,
        "kind_title": record["title"],
        "example": record["example"],
        "_validate": staticmethod(_validator(record["name"], strict)),
    })


def _types() -> Dict[str, Type[Identifier]]:
    made: Dict[str, Type[Identifier]] = {}
    for record in _extra.kinds():
        lenient = made[type_name(record["name"])] = _make(dict(record), False, Identifier)
        if record["strict"]:
            made[type_name(record["name"], True)] = _make(dict(record), True, lenient)
    return made


# The type of every kind, by its name here.
TYPES: Dict[str, Type[Identifier]] = _types()
globals().update(TYPES)


class Validated:
    """The pydantic marker of one kind (its strict form with ``strict=True``):
    ``Annotated[str, Validated("iban", strict=True)]`` validates as
    ``IBANStrict``, its values ``IBANStrict`` objects. A kind without a strict
    form answers with its lenient one, as ``norvalt.validate`` does; an
    unknown kind raises ``ValueError`` naming the closest names."""

    __slots__ = ("type",)

    def __init__(self, kind: str, *, strict: bool = False) -> None:
        found = TYPES.get(type_name(kind, strict)) or TYPES.get(type_name(kind))
        if found is None or found.kind != kind:
            _extra.validate(kind, "")  # type: ignore[arg-type]  # raises, naming the closest kinds
            raise ValueError(f"unknown kind {kind!r}")  # pragma: no cover
        self.type: Type[Identifier] = found

    def __repr__(self) -> str:
        return f"Validated({self.type.kind!r}, strict={self.type.strict})"

    def __get_pydantic_core_schema__(self, source: Any, handler: GetCoreSchemaHandler) -> core_schema.CoreSchema:
        return _schema(self.type)

    def __get_pydantic_json_schema__(
        self, schema: core_schema.CoreSchema, handler: GetJsonSchemaHandler
    ) -> JsonSchemaValue:
        return _json_schema(self.type, schema, handler)


__all__: List[str] = ["Identifier", "Validated", "type_name", "TYPES", *TYPES]


def __getattr__(name: str) -> Any:
    # The kinds' types are made at import; this tells type checkers that the
    # module has names they cannot see.
    raise AttributeError(f"module {__name__!r} has no attribute {name!r}")
