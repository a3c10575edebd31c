"""The report's texts of the module's values, as varn-batch writes them."""
import numpy as np

import varn


def batch_texts(values):
    """The report's scientific text of each value, "" where the value was not
    reached (NaN), as varn-batch leaves that cell empty."""
    values = np.asarray(values, dtype=np.float32)
    texts = varn.format_real(values, 23, -1)
    return np.where(np.isnan(values), "", texts)
