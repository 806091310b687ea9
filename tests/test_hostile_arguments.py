"""The calling rules hold whatever an argument's type does: the documented
TypeError comes out, never the caller's own exception, for every function
of both modules."""

import inspect

import pytest

import norvalt
from conftest import TEXT_FUNCTIONS
from conftest import FASTCALL_BUILD


class RaisingName(type):
    """A metaclass whose classes answer every question about their name with an error."""

    def __getattribute__(cls, name):
        if name in ("__qualname__", "__name__"):
            raise RuntimeError("no name")
        return super().__getattribute__(name)


class Hostile(metaclass=RaisingName):
    pass


class Lying(type):
    def __getattribute__(cls, name):
        if name == "__qualname__":
            return 42  # not even a str
        return super().__getattribute__(name)


class Liar(metaclass=Lying):
    pass


class Attributes(type):
    def __getattribute__(cls, name):
        raise RuntimeError(f"no {name}")


class Locked(metaclass=Attributes):
    pass


class UnprintableName(str):
    def __str__(self):
        raise RuntimeError("no str")

    def __repr__(self):
        raise RuntimeError("no repr")


class Unprintable:
    def __str__(self):
        raise RuntimeError("no str")

    def __repr__(self):
        raise RuntimeError("no repr")


# The functions of text arguments; the bulk pair's own arguments (a column,
# a flag, a count) are tested in test_bulk.py.
# Their parameters that a call may give by position (a keyword-only flag
# keeps its default).
FUNCTIONS = [(name, [p.name for p in inspect.signature(getattr(norvalt, name)).parameters.values()
                     if p.kind is p.POSITIONAL_OR_KEYWORD])
             for name in TEXT_FUNCTIONS]
FILLER = "DE"  # a str for every other parameter
KIND_FILLER = "iban"  # and for the kind of the functions that take one by name


def fillers(name, parameters):
    return [KIND_FILLER if p == "kind" else FILLER for p in parameters[:-1]]


def _message(function, args=(), kwargs=None):
    # kwargs as a dict, not through a Python signature: keys of any type reach the function
    try:
        function(*args, **(kwargs or {}))
    except TypeError as error:
        return str(error)
    return "no TypeError"


# The classes, not instances: the test makes the instance, and never lets it
# reach a report (which would ask it for its name).
@pytest.mark.parametrize("name, parameters", FUNCTIONS)
@pytest.mark.parametrize("cls, type_name", [
    (Hostile, "Hostile"),  # the class statement's own name, not the metaclass's answer
    (Liar, "Liar"),
    (Locked, "Locked"),
], ids=["raises", "not-a-str", "no-attributes"])
def test_a_type_whose_name_cannot_be_asked_for(name, parameters, cls, type_name):
    function = getattr(norvalt, name)
    first, others = parameters[0], [FILLER] * (len(parameters) - 1)  # the first fails before the others are read
    expected = f"argument '{first}': '{type_name}' object cannot be converted to 'str'"
    positional = _message(function, (cls(), *others))
    keyword = _message(function, (), {first: cls(), **dict(zip(parameters[1:], others))})
    assert positional == expected
    assert keyword == expected


@pytest.mark.parametrize("name, parameters", FUNCTIONS)
def test_a_keyword_name_whose_str_raises(name, parameters):
    function = getattr(norvalt, name)
    others = fillers(name, parameters)
    got = _message(function, tuple(others), {UnprintableName("text"): "x"})
    assert got == f"{name}() got an unexpected keyword argument 'text'"
    # a str subclass that spells a parameter binds it
    value = "DE89370400440532013000"
    assert function(*others, **{UnprintableName(parameters[-1]): value}) == function(*others, value)


@pytest.mark.parametrize("name, parameters", FUNCTIONS)
def test_a_keyword_name_of_no_str_type_whose_str_raises(name, parameters):
    function = getattr(norvalt, name)
    others = fillers(name, parameters)
    got = _message(function, tuple(others), {Unprintable(): "x"})
    # A vector call (the cp310-abi3 build) gets its keywords as names: the
    # interpreter refuses a name that is not a str before the function runs.
    assert got == ("keywords must be strings" if FASTCALL_BUILD else
                   f"{name}() got an unexpected keyword argument '<Unprintable object>'")
