#!/usr/bin/python
# The RX scanners of a host as facts, through `veltrix identify --json`.
from __future__ import annotations

DOCUMENTATION = r'''
---
module: facts
short_description: Gather facts about the RX barcode scanners of a host
description:
  - Asks every given port which scanner answers (C(veltrix identify --json)) and sets
    C(ansible_facts.veltrix_scanners) to one record per port, with the model, the firmware
    text and, with I(hash), the SHA-256 of the settings block, so that a fleet's drift shows
    without a recipe.
  - With I(gather_settings), also reads each scanner's settings and adds every control of the
    settings sheet (C(veltrix settings --json)).
  - Reads only; never writes a scanner.
version_added: "1.0.0"
author: Veltrix developers
options:
  port:
    description: The port, or a list of ports, on the managed host.
    type: list
    elements: str
    required: true
  hash:
    description: Read each scanner's settings and add C(settings_sha256).
    type: bool
    default: true
  gather_settings:
    description: Read each scanner's settings and add them as C(settings) (pages of controls).
    type: bool
    default: false
extends_documentation_fragment:
  - veltrix.scanners.line
notes:
  - A port that does not answer fails the task with the port's message.
seealso:
  - module: veltrix.scanners.settings
'''

EXAMPLES = r'''
- name: Inventory of the tills' scanners
  veltrix.scanners.facts:
    port: [/dev/ttyACM0, /dev/ttyACM1]

- name: Which scanners drifted from the shop's fingerprint
  ansible.builtin.debug:
    msg: "{{ item.port }} drifted"
  loop: "{{ ansible_facts.veltrix_scanners }}"
  when: item.settings_sha256 != shop_sha256

- name: Every control of the scanner's settings sheet
  veltrix.scanners.facts:
    port: /dev/ttyACM0
    gather_settings: true
'''

RETURN = r'''
ansible_facts:
  description: The facts set.
  returned: always
  type: dict
  contains:
    veltrix_scanners:
      description: One record per port.
      type: list
      elements: dict
      contains:
        port:
          description: The port.
          type: str
        model:
          description: The model that answered.
          type: str
        firmware:
          description: The firmware text the scanner reported.
          type: str
        settings_sha256:
          description: SHA-256 of the settings block, 64 hex digits.
          type: str
          returned: with I(hash)
        settings:
          description: The pages of the settings sheet with their controls, as
            C(veltrix settings --json) lists them.
          type: list
          returned: with I(gather_settings)
      sample:
        - port: /dev/ttyACM0
          model: RX05
          firmware: RX05 UV:1.50
          settings_sha256: 0b5f...e1
'''

import json
import os
import shutil
import tempfile

from ansible.module_utils.basic import AnsibleModule
from ansible_collections.veltrix.scanners.plugins.module_utils.veltrix_run import (
    LINE_ARGUMENT_SPEC, failure_message, line_arguments, run_veltrix)

RECORD_KEYS = ('port', 'model', 'firmware', 'settings_sha256')


def read_settings(module, record, folder):
    """The scanner's settings as pages of controls: read into a file, then listed."""
    line = dict(module.params, port=[record['port']])
    target = os.path.join(folder, 'port%d' % len(os.listdir(folder)))
    rc, ends, _, err = run_veltrix(
        module, ['read', '--model', record['model'], '-o', target] + line_arguments(line))
    if rc != 0 or not ends or not ends[0].get('file'):
        module.fail_json(msg=failure_message(ends) or err.strip() or 'read failed')
    program = module.get_bin_path(module.params['veltrix'], required=False) or \
        module.params['veltrix']
    rc, out, err = module.run_command([program, 'settings', ends[0]['file'], '--json'])
    if rc != 0:
        module.fail_json(msg='veltrix settings failed: %s' % err.strip())
    return json.loads(out)


def main():
    spec = dict(LINE_ARGUMENT_SPEC)
    spec.update(hash=dict(type='bool', default=True),
                gather_settings=dict(type='bool', default=False))
    module = AnsibleModule(argument_spec=spec, supports_check_mode=True)
    args = ['identify'] + line_arguments(module.params)
    if module.params['hash']:
        args.append('--hash')
    rc, records, _, err = run_veltrix(module, args)
    failed = failure_message(records)
    if rc != 0 or failed:
        module.fail_json(msg=failed or 'veltrix identify failed: %s' % err.strip(),
                         ports=records)
    scanners = [{k: r[k] for k in RECORD_KEYS if k in r} for r in records]
    if module.params['gather_settings']:
        folder = tempfile.mkdtemp(prefix='veltrix-facts-')
        try:
            for record in scanners:
                record['settings'] = read_settings(module, record, folder)
        finally:
            shutil.rmtree(folder, ignore_errors=True)
    module.exit_json(changed=False, ansible_facts=dict(veltrix_scanners=scanners))


if __name__ == '__main__':
    main()
