"""The functions travel to other processes, as Spark, Dask and
multiprocessing need: they pickle by reference and give the same answers in
worker processes, whichever way the workers are started."""

import multiprocessing
import pickle
from concurrent.futures import ProcessPoolExecutor

import pytest

import norvalt
from norvalt import _norvalt

_IDENTIFIERS = {
    "iban": ["GB82 WEST 1234 5698 7654 32", "DE43123456789012345679", "", "XX43123456789012345678"],
    "bic": ["ABCDDEFF", "abcddeff500", "ABCD1EFF"],
    "credit_card": ["4111 1111 1111 1111", "370000000000002", "4000000000000003"],
    "isbn": ["0-306-40615-2", "9791090636071", "1234567890123"],
    "issn": ["0000-006x", "1234.5679"],
    "isin": ["US0378331005", "XS0000000018"],
    "lei": ["ABCD00EFGH1234567835", "ABCD01EFGH1234567835"],
    "ean": ["96385074", "4006381333932"],
    "vat": ["EL123456783", "CHE-123.456.789"],
    "email": ["John.Doe@Mail.Example.TEST", "a@b"],
}

# A few inputs for every module function, valid and invalid ones.
INPUTS = {
    **{f"{prefix}_{kind}": texts for kind, texts in _IDENTIFIERS.items()
       for prefix in ("is_valid", "validate")},
    "luhn_validate": ["1234 5674", "1234.5674", ""],
    "luhn_generate": ["1234567", "", "1234 567"],
    "verhoeff_validate": ["2363", "2364"],
    "damm_validate": ["5724", "5723"],
    "get_country": ["stub", "DE"],
    "get_country_by_alpha3": ["stub", "DEU"],
    "get_currency": ["JPY", "XDR", "jpy"],
    "get_vat_rate": ["CH", "DK", "EL"],
}

START_METHODS = ["default", "spawn", "forkserver"]


def test_every_function_has_inputs():
    assert sorted(INPUTS) == sorted(_norvalt.__all__)


@pytest.mark.parametrize("name", _norvalt.__all__)
def test_function_pickles_by_reference(name):
    function = getattr(norvalt, name)
    for protocol in range(pickle.HIGHEST_PROTOCOL + 1):
        assert pickle.loads(pickle.dumps(function, protocol)) is function


@pytest.fixture(scope="module", params=START_METHODS)
def pool(request):
    method = None if request.param == "default" else request.param
    if method is not None and method not in multiprocessing.get_all_start_methods():
        pytest.skip(f"start method {method} is not available here")
    with ProcessPoolExecutor(max_workers=2, mp_context=multiprocessing.get_context(method)) as executor:
        yield executor


def test_workers_give_the_same_answers(pool):
    names = list(_norvalt.__all__)
    # Several rounds in the same pool: each worker imports the module once
    # and then serves every later call with it.
    for _ in range(2):
        for name in names:
            function = getattr(norvalt, name)
            texts = INPUTS[name]
            assert list(pool.map(function, texts)) == [function(text) for text in texts], name


def test_workers_raise_the_same_errors(pool):
    with pytest.raises(TypeError, match="'int' object cannot be converted to 'str'"):
        pool.submit(norvalt.validate_iban, 1234).result()
