# -*- coding: utf-8 -*-
# The options every module of the collection passes to veltrix: the program and the serial line.

from __future__ import absolute_import, division, print_function
__metaclass__ = type


class ModuleDocFragment(object):
    DOCUMENTATION = r'''
options:
  veltrix:
    description: The veltrix program on the managed host.
    type: str
    default: veltrix
  baud:
    description: Line rate.
    type: int
  data_bits:
    description: Data bits.
    type: int
    choices: [7, 8]
  parity:
    description: Parity.
    type: str
    choices: [none, even, odd]
  stop_bits:
    description: Stop bits.
    type: int
    choices: [1, 2]
  flow:
    description: Flow control.
    type: str
    choices: [none, hardware, xonxoff]
  retries:
    description: Retries of a failed transfer.
    type: int
  jobs:
    description: Ports served at once.
    type: int
'''
