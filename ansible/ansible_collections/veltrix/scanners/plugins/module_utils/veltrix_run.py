# Running the veltrix program on the managed host and reading its JSON Lines events.
# Standard library only: the managed host needs Python 3 and veltrix, nothing else.
from __future__ import annotations

import json

LINE_OPTIONS = {
    'baud': '--baud',
    'data_bits': '--data-bits',
    'parity': '--parity',
    'stop_bits': '--stop-bits',
    'flow': '--flow',
    'retries': '--retries',
    'jobs': '--jobs',
}

LINE_ARGUMENT_SPEC = dict(
    port=dict(type='list', elements='str', required=True),
    veltrix=dict(type='str', default='veltrix'),
    baud=dict(type='int'),
    data_bits=dict(type='int', choices=[7, 8]),
    parity=dict(type='str', choices=['none', 'even', 'odd']),
    stop_bits=dict(type='int', choices=[1, 2]),
    flow=dict(type='str', choices=['none', 'hardware', 'xonxoff']),
    retries=dict(type='int'),
    jobs=dict(type='int'),
)


def line_arguments(params):
    """--port for every port and the line options that were given."""
    args = []
    for port in params['port']:
        args += ['--port', port]
    for name, flag in LINE_OPTIONS.items():
        if params.get(name) is not None:
            args += [flag, str(params[name])]
    return args


def parse_events(stdout):
    """The events of a run, one JSON object per line; other lines are skipped."""
    events = []
    for line in stdout.splitlines():
        line = line.strip()
        if not line.startswith('{'):
            continue
        try:
            event = json.loads(line)
        except ValueError:
            continue
        if isinstance(event, dict) and 'event' in event:
            events.append(event)
    return events


def port_ends(events):
    return [e for e in events if e.get('event') == 'port-end']


def run_veltrix(module, args):
    """Runs veltrix with --json; returns (rc, port-end records, end event, stderr).
    A usage error (exit 2) or a run that printed no event fails the task at once."""
    program = module.get_bin_path(module.params['veltrix'], required=False) or \
        module.params['veltrix']
    command = [program] + args + ['--json']
    rc, out, err = module.run_command(command)
    events = parse_events(out)
    if rc == 2 or not events:
        module.fail_json(msg='veltrix failed (exit %d): %s' % (rc, (err or out).strip()),
                         cmd=command, rc=rc, stderr=err)
    ends = [e for e in events if e.get('event') == 'end']
    return rc, port_ends(events), (ends[-1] if ends else {}), err


def failure_message(records):
    """One line per failed port: "PORT: message"."""
    lines = []
    for r in records:
        if r.get('result') in ('failed', 'cancelled'):
            error = r.get('error') or {}
            lines.append('%s: %s' % (r.get('port'), error.get('message') or r.get('result')))
    return '; '.join(lines)
