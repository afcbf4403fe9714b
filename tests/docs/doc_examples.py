#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The examples of Bazvik's documents, run as tests.

Extracts every command example that shows its output from README.md, the man pages' EXAMPLES
sections, the help texts of bazvik-cli's commands (their "Example" paragraphs, read from the
built program) and the window's help file, writes each as a cram transcript, and runs the
transcripts with cram (Debian's python3-cram) against the bundled data in a scratch home. An
example whose output differs from the document's fails the test. Examples that need a window, a
rotator or the network are listed as not run, with the reason; those that turn the antenna run
against Hamlib's dummy rotator (rotctld -m 1) on a loopback port, saved as the rotator address.
"""

import argparse
import os
import re
import shlex
import shutil
import socket
import subprocess
import sys
from dataclasses import dataclass, field

# Commands that cannot run here, and why. They are listed, not run.
NOT_RUN = [
    (re.compile(r"^bazvik-cli update-cty\b(?!.*--url)"), "downloads from country-files.com"),
    (re.compile(r"^bazvik-cli spots\b.*--cluster"), "logs in to a DX cluster on the network"),
    (re.compile(r"^(bazvik|bazvik-launch)( |$)"), "opens a window"),
]

# Where an installation keeps its shared files, as the man pages name it.
INSTALLED_SHARE = "/usr/share/bazvik"

# An example that starts Hamlib's dummy rotator, and one that turns the antenna.
ROTATOR_START = re.compile(r"^rotctld -m 1\b")
TURN = re.compile(r"^bazvik-cli turn\b")

# How long a started rotctld may take to listen: tries, 0.1 s apart.
ROTATOR_WAIT_TRIES = 100


@dataclass
class Example:
    document: str  # the document, and the line where the example begins (0: no lines)
    line: int
    commands: list = field(default_factory=list)  # [(command, [output lines])]

    def where(self):
        return f"{self.document}:{self.line}" if self.line else self.document

    def shows_output(self):
        return any(output for _, output in self.commands)

    def reason_not_run(self):
        for command, _ in self.commands:
            for pattern, reason in NOT_RUN:
                if pattern.search(command):
                    return reason
        return None


def add_line(example, text, is_command):
    if is_command:
        example.commands.append((text, []))
    elif example.commands:
        example.commands[-1][1].append(text)


def readme_examples(path, name):
    """Indented blocks whose first line is "$ command": later "$ " lines are further commands,
    the other lines of the block their output."""
    examples = []
    current = None
    indent = ""
    with open(path, encoding="utf-8") as lines:
        for number, line in enumerate(lines, 1):
            line = line.rstrip("\n")
            if current is not None:
                if line.startswith(indent) and line.strip():
                    body = line[len(indent):]
                    add_line(current, body[2:] if body.startswith("$ ") else body,
                             body.startswith("$ "))
                    continue
                examples.append(current)
                current = None
            match = re.match(r"^( {4,})\$ (.*)$", line)
            if match:
                indent = match.group(1)
                current = Example(name, number)
                add_line(current, match.group(2), True)
    if current is not None:
        examples.append(current)
    return examples


def unroff(text):
    text = text.replace("\\-", "-").replace("\\(aq", "'").replace("\\(dq", '"')
    return text.replace("\\e", "\\").replace("\\\\", "\\").replace("\\&", "")


def man_examples(path, name):
    """The EXAMPLES section's no-fill block: "$ " lines are commands, the lines after them their
    output, a blank line ends an example."""
    examples = []
    current = None
    in_section = in_block = False
    with open(path, encoding="utf-8") as lines:
        for number, line in enumerate(lines, 1):
            line = line.rstrip("\n")
            if line.startswith(".SH"):
                in_section = line.strip() == ".SH EXAMPLES"
                continue
            if not in_section or line.startswith('.\\"'):
                continue
            if line.startswith(".nf"):
                in_block = True
                continue
            if line.startswith(".fi"):
                in_block = False
                continue
            if not in_block:
                continue
            if not line.strip():
                if current is not None:
                    examples.append(current)
                current = None
                continue
            text = unroff(line)
            if text.startswith("$ "):
                if current is None:
                    current = Example(name, number)
                add_line(current, text[2:], True)
            elif current is not None:
                add_line(current, text, False)
    if current is not None:
        examples.append(current)
    return [e for e in examples if e.commands]


def help_examples(cli):
    """Each command's --help: after a line that begins with "Example", the lines indented by two
    blanks; those that begin with "bazvik-cli " are commands, the others their output."""
    overview = subprocess.run([cli, "--help"], capture_output=True, text=True, check=True).stdout
    names = re.findall(r"^  (\S+)\s", overview.split("Commands:", 1)[1], re.M)
    examples = []
    for name in names:
        text = subprocess.run([cli, name, "--help"], capture_output=True, text=True,
                              check=True).stdout
        current = None
        in_examples = False
        for line in text.splitlines():
            if line.startswith("Example"):
                in_examples = True
                continue
            if not in_examples or not line.startswith("  "):
                continue
            body = line[2:]
            if body.startswith("bazvik-cli "):
                if current is not None and current.shows_output():
                    examples.append(current)
                    current = None
                if current is None:
                    current = Example(f"bazvik-cli {name} --help", 0)
                add_line(current, body, True)
            elif current is not None:
                add_line(current, body, False)
        if current is not None:
            examples.append(current)
    return examples


def help_file_examples(path, name):
    """Fixed-width lines "| $ command" and the "| " lines after them; the help file shows the
    tabs of an output line as blanks, and says so."""
    examples = []
    current = None
    with open(path, encoding="utf-8") as lines:
        for number, line in enumerate(lines, 1):
            line = line.rstrip("\n")
            if line.startswith("| $ "):
                if current is not None:
                    examples.append(current)
                current = Example(name, number)
                add_line(current, line[4:] + " | tr '\\t' ' '", True)
            elif line.startswith("| ") and current is not None:
                add_line(current, line[2:], False)
            elif current is not None:
                examples.append(current)
                current = None
    if current is not None:
        examples.append(current)
    return examples


def free_loopback_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def transcript(example, cli_folder, source, share):
    """The cram test of one example: a scratch home with nothing saved, the bundled data/ in the
    current folder, bazvik-cli on the PATH and the build tree's share folder standing in for the
    installed one. An example that turns the antenna gets Hamlib's dummy rotator on a loopback
    port as the saved rotator address; the example's own "rotctld -m 1" starts it there."""
    lines = [
        f"Example of {example.where()}",
        "",
        "  $ unset XDG_CONFIG_HOME XDG_DATA_HOME",
        f'  $ export HOME="$PWD/home" PATH={shlex.quote(cli_folder)}:"$PATH"',
        f'  $ mkdir home && ln -s {shlex.quote(os.path.join(source, "data"))} data',
    ]
    commands = [command for command, _ in example.commands]
    rotator = any(TURN.search(c) or ROTATOR_START.search(c) for c in commands)
    port = free_loopback_port() if rotator else 0
    wait = (f"  $ for try in $(seq {ROTATOR_WAIT_TRIES}); do "
            f"(exec 3<>/dev/tcp/127.0.0.1/{port}) 2>/dev/null && break; sleep 0.1; done")
    if rotator:
        lines.append("  $ mkdir -p home/.config/bazvik && "
                     f"printf '[Rotator]\\nAddress=127.0.0.1:{port}\\n' "
                     "> home/.config/bazvik/BAZVIK.INI")
        if not any(ROTATOR_START.search(c) for c in commands):
            lines += [f"  $ rotctld -m 1 -T 127.0.0.1 -t {port} &", "  $ ROTATOR=$!", wait]
    for command, output in example.commands:
        command = command.replace(INSTALLED_SHARE, share)
        if ROTATOR_START.search(command):
            command = ROTATOR_START.sub(f"rotctld -m 1 -T 127.0.0.1 -t {port}", command)
            lines += [f"  $ {command}", "  $ ROTATOR=$!", wait]
            continue
        lines.append(f"  $ {command}")
        lines.extend(f"  {text}" if text else "  " for text in output)
    if rotator:
        lines.append("  $ kill $ROTATOR")
    return "\n".join(lines) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--cli", required=True, help="the built bazvik-cli")
    parser.add_argument("--source", required=True, help="the source tree")
    parser.add_argument("--share", required=True, help="the build tree's share folder")
    parser.add_argument("--work", required=True, help="a folder for the transcripts")
    parser.add_argument("--cram", default="cram3")
    args = parser.parse_args()

    source = os.path.abspath(args.source)
    examples = readme_examples(os.path.join(source, "README.md"), "README.md")
    for page in ("bazvik.1", "bazvik-cli.1", "bazvik-map.1"):
        examples += man_examples(os.path.join(source, "packaging", page), page)
    examples += help_examples(args.cli)
    examples += help_file_examples(os.path.join(source, "resources", "bazvik.hlp"), "bazvik.hlp")

    shutil.rmtree(args.work, ignore_errors=True)
    os.makedirs(args.work)
    run = []
    for index, example in enumerate(examples):
        if not example.shows_output():
            continue
        reason = example.reason_not_run()
        if reason is not None:
            print(f"not run: {example.where()}: {example.commands[0][0]} ({reason})")
            continue
        path = os.path.join(args.work, f"example-{index:03d}.t")
        with open(path, "w", encoding="utf-8") as out:
            out.write(transcript(example, os.path.dirname(os.path.abspath(args.cli)), source,
                                 os.path.abspath(args.share)))
        run.append(path)
        print(f"run: {example.where()}: {example.commands[0][0]}")
    if not run:
        print("no example found: the documents' examples are not where this script looks")
        return 1
    sys.stdout.flush()
    return subprocess.run([args.cram, "--shell=/bin/bash", *run]).returncode


if __name__ == "__main__":
    sys.exit(main())
