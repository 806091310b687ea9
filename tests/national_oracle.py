"""Generated numbers and their one-character changes, for comparing the
verdicts of a national kind with a peer's (python-stdnum) on the same texts."""

import random

import norvalt


def completed(kind, bodies):
    """Each body with the check part norvalt computes for it, where it has one."""
    out = []
    for body in bodies:
        check = norvalt.complete(kind, body)
        if check is not None:
            out.append(body + check)
    return out


def digit_bodies(seed, count, length, head=""):
    """count bodies of random digits after head, length characters in all."""
    rng = random.Random(seed)
    return [head + "".join(rng.choice("0123456789") for _ in range(length - len(head))) for _ in range(count)]


def one_character_changes(texts, alphabet):
    """The texts, each with every character replaced by every other one of
    alphabet, and each with two neighbours swapped."""
    out = list(texts)
    for text in texts:
        for i, c in enumerate(text):
            out.extend(text[:i] + other + text[i + 1:] for other in alphabet if other != c)
            if i + 1 < len(text) and text[i + 1] != c:
                out.append(text[:i] + text[i + 1] + c + text[i + 2:])
    return out


def disagreements(kind, oracle, texts):
    """The texts where norvalt's verdict differs from the oracle's, with norvalt's verdict."""
    return [(text, norvalt.is_valid(kind, text)) for text in texts if norvalt.is_valid(kind, text) != oracle(text)]
