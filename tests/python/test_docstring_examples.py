"""The examples in the manual pages (help(varn.legacy), ...) give what they
show, so that the pages stay true as the module grows."""
import doctest

import numpy as np
import pytest

import varn


def functions():
    for module in (varn, varn.workbench, varn.exact):
        for name in dir(module):
            function = getattr(module, name)
            if callable(function) and not isinstance(function, type) and ">>>" in (function.__doc__ or ""):
                yield pytest.param(function, id=f"{module.__name__}.{name}")


@pytest.mark.parametrize("function", functions())
def test_the_examples_give_what_they_show(function):
    test = doctest.DocTestParser().get_doctest(function.__doc__, {"varn": varn, "np": np},
                                               function.__name__, None, 0)
    runner = doctest.DocTestRunner(optionflags=doctest.ELLIPSIS | doctest.NORMALIZE_WHITESPACE)
    runner.run(test, out=lambda text: pytest.fail(text, pytrace=False))
    assert runner.summarize(verbose=False).attempted > 0
