"""``python -m norvalt KIND [VALUE ...]``; see ``norvalt --help``."""

import sys

from ._cli import main

if __name__ == "__main__":
    sys.exit(main())
