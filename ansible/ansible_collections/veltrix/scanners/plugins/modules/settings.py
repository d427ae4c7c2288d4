#!/usr/bin/python
# Keeps RX scanners at declared settings through `veltrix apply`.
from __future__ import annotations

DOCUMENTATION = r'''
---
module: settings
short_description: Keep RX barcode scanners at declared settings
description:
  - Brings the RX01-RX21 scanners cabled to the managed host to a settings file or a recipe,
    through C(veltrix apply) on that host.
  - Each port is read first; only a scanner whose settings differ from the wanted ones is
    written, then read back and verified. A second run with the same settings changes nothing.
  - In check mode the scanners are read and compared, never written.
  - With C(--diff) the task shows the report lines that differ, per port.
version_added: "1.0.0"
author: Veltrix developers
options:
  port:
    description:
      - The scanner's port, or a list of ports, on the managed host (C(/dev/ttyACM0),
        C(tcp:HOST:PORT), C(sim:RX05)).
    type: list
    elements: str
    required: true
  model:
    description:
      - The scanner model, e.g. C(RX05). Needed with I(recipe); with I(src) the model is the
        file's extension and, when given, must match it.
    type: str
  src:
    description:
      - A settings file (C(*.RX05)) on the managed host, the whole block the scanners must hold.
      - Goes with I(state=replaced).
    type: path
  recipe:
    description:
      - C(PATH=VALUE) assignments as C(veltrix settings --changed) prints them, run as the
        settings sheet would on top of what each scanner holds.
      - A list of assignments, or the path of a recipe file on the managed host.
      - Goes with I(state=merged). A refused assignment fails the port before anything is
        written.
    type: raw
  state:
    description:
      - C(merged) applies I(recipe) on top of each scanner's settings; C(replaced) makes each
        scanner hold the whole of I(src).
      - Defaults to C(merged) with I(recipe) and C(replaced) with I(src).
    type: str
    choices: [merged, replaced]
  settings:
    description: Which settings of the scanner are compared and written.
    type: str
    choices: [current, user, both]
    default: current
  verify:
    description: Read the settings back after a download and fail the port when they differ.
    type: bool
    default: true
extends_documentation_fragment:
  - veltrix.scanners.line
notes:
  - Runs on the host the scanners are cabled to; needs Python 3 and veltrix there.
  - Supports check mode and diff mode.
seealso:
  - module: veltrix.scanners.facts
'''

EXAMPLES = r'''
- name: Every till's scanner beeps softly
  veltrix.scanners.settings:
    port: /dev/ttyACM0
    model: RX05
    recipe:
      - Scanner/Beeper Volume=Min
      - Interface/Alphabets Layout=AZERTY

- name: The whole plan on two scanners, user-defined settings too
  veltrix.scanners.settings:
    port: [/dev/ttyACM0, /dev/ttyACM1]
    src: /etc/veltrix/shop.RX05
    state: replaced
    settings: both

- name: What would change (no write)
  veltrix.scanners.settings:
    port: /dev/ttyACM0
    model: RX05
    recipe: /etc/veltrix/shop.recipe
  check_mode: true
  diff: true
'''

RETURN = r'''
changed:
  description: Whether a scanner was written (in check mode, would be).
  returned: always
  type: bool
ports:
  description: One record per port, as C(veltrix apply --json) reports it.
  returned: always
  type: list
  elements: dict
  contains:
    port:
      description: The port.
      type: str
    model:
      description: The model the port was worked with.
      type: str
    firmware:
      description: The firmware text the scanner reported.
      type: str
    result:
      description: C(changed), C(unchanged), C(would-change) or C(failed).
      type: str
    changed:
      description: Whether this scanner was written.
      type: bool
    diff:
      description: The settings that differ, as report paths with the scanner's value
        (before) and the wanted one (after).
      type: list
      elements: dict
    error:
      description: Why the port failed, with its class (C(permission), C(busy), C(timeout),
        C(nak), C(model-mismatch), C(verify-failed), C(refused-setting), C(other)).
      type: dict
      returned: when the port failed
  sample:
    - port: /dev/ttyACM0
      model: RX05
      firmware: RX05 UV:1.50
      result: changed
      changed: true
      diff:
        - path: Scanner > Beeper Volume
          before: Max
          after: Min
diff:
  description: The report lines of each port that differs, before and after.
  returned: in diff mode, when a scanner differs
  type: dict
'''

import os
import tempfile

from ansible.module_utils.basic import AnsibleModule
from ansible_collections.veltrix.scanners.plugins.module_utils.veltrix_run import (
    LINE_ARGUMENT_SPEC, failure_message, line_arguments, run_veltrix)


def diff_text(records, side):
    lines = []
    for r in records:
        for d in r.get('diff') or []:
            if d.get(side) is not None:
                lines.append('%s: %s : %s' % (r.get('port'), d.get('path'), d.get(side)))
    return '\n'.join(lines) + ('\n' if lines else '')


def main():
    spec = dict(LINE_ARGUMENT_SPEC)
    spec.update(
        model=dict(type='str'),
        src=dict(type='path'),
        recipe=dict(type='raw'),
        state=dict(type='str', choices=['merged', 'replaced']),
        settings=dict(type='str', choices=['current', 'user', 'both'], default='current'),
        verify=dict(type='bool', default=True),
    )
    module = AnsibleModule(argument_spec=spec, supports_check_mode=True,
                           mutually_exclusive=[('src', 'recipe')],
                           required_one_of=[('src', 'recipe')])
    p = module.params
    state = p['state'] or ('merged' if p['recipe'] is not None else 'replaced')
    if state == 'replaced' and not p['src']:
        module.fail_json(msg='state=replaced needs src (a settings file)')
    if state == 'merged' and p['recipe'] is None:
        module.fail_json(msg='state=merged needs recipe')
    if p['recipe'] is not None and not p['model']:
        module.fail_json(msg='recipe needs model')

    recipe_file = None
    try:
        if state == 'replaced':
            if p['model'] and not p['src'].endswith('.' + p['model']):
                module.fail_json(msg='%s does not hold %s settings' % (p['src'], p['model']))
            args = ['apply', p['src']]
        else:
            recipe = p['recipe']
            if isinstance(recipe, str):
                path = recipe
            elif isinstance(recipe, list):
                fd, recipe_file = tempfile.mkstemp(suffix='.recipe')
                with os.fdopen(fd, 'w') as f:
                    f.write(''.join(str(line) + '\n' for line in recipe))
                path = recipe_file
            else:
                module.fail_json(msg='recipe is a list of PATH=VALUE strings or a file path')
            args = ['apply', '--from', path, '--model', p['model']]
        args += line_arguments(p) + ['--settings', p['settings']]
        if module.check_mode:
            args.append('--check')
        if not p['verify']:
            args.append('--no-verify')
        rc, records, end, err = run_veltrix(module, args)
    finally:
        if recipe_file:
            os.unlink(recipe_file)

    changed = any(r.get('changed') or r.get('result') == 'would-change' for r in records)
    result = dict(changed=changed, ports=records)
    if module._diff and any(r.get('diff') for r in records):
        result['diff'] = dict(before=diff_text(records, 'before'),
                              after=diff_text(records, 'after'))
    failed = failure_message(records)
    if rc != 0 or failed:
        module.fail_json(msg=failed or ('veltrix apply failed (exit %d): %s' % (rc, err.strip())),
                         **result)
    module.exit_json(**result)


if __name__ == '__main__':
    main()
