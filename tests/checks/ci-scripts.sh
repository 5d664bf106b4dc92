#!/usr/bin/env bash
# ci-scripts.sh <source folder> <scratch folder> debian-root|run|workflows|minimal-root|install [cmake]
# CI's own scripts run against stand-in steps: each step of the script is
# replaced (KSUBGRAPH_CI_STEPS) by one that records that it ran and then
# passes, fails, dies by a signal or hangs, as the case says. What is under
# test is the script around the steps: that a failure fails the script and
# names the step, that no step is left out, that a TERM or an INT ends the
# script at once with every process of the running step, and that nothing
# is left in the temporary folder. .ci/minimal-root is sourced by a caller
# of this check's own, and .ci/install runs with stand-ins for apt and dpkg
# as the only such programs on its PATH. Every case takes a second or two.
set -uo pipefail
source_dir=$1
# never empty: the stand-ins for apt and dpkg are written under it
scratch=${2:?"usage: ci-scripts.sh <source folder> <scratch folder> <script> [cmake]"}
script=$3
real_cmake=${4:-cmake}

rm -rf "$scratch"
mkdir -p "$scratch"
failures=0
# run_case's signal waits for these lines of the steps too (see there).
signal_after=()

# The stand-ins. STAND_IN says which step does what: "fail <step>",
# "kill <step>" (dies by SIGKILL) or "hang <step>" (it and a child sleep
# until they are ended; their process numbers are kept in $CASE/hung).
# Each runs in a subshell, as a command would: its exit ends only itself.
cat > "$scratch/steps.bash" <<'EOF'
stand_in() (
    local step=$1
    echo "$step" >> "$CASE/steps"
    sleep "${DELAY:-0}"
    case "${STAND_IN:-}" in
    "fail $step")
        echo "what came before the failing part"
        # as .ci/workflows marks each of its parts
        [[ "$step" != in_root ]] || echo "== the failing part of $step"
        echo "what $step printed"
        echo "what $step printed on its error output" >&2
        exit 3 ;;
    "kill $step")
        kill -KILL "$BASHPID" ;;
    "hang $step")
        sleep 300 &
        echo "$BASHPID $!" > "$CASE/hung"
        wait ;;
    esac
    # as .ci/workflows names each of its parts
    [[ "$step" != in_root ]] || echo "== a part of in_root"
    echo "done $step" >> "$CASE/steps"
)

# .ci/debian-root's steps.
debian_mirror() { echo http://mirror.invalid/debian; }
# The root that make_root leaves holds the Release file that debootstrap
# fetched, with VALID_UNTIL's date if it is set; the real
# allow_expired_release reads it, and in_root records what apt was told.
made_root() {
    stand_in make_root && mkdir -p "$root/etc/apt/apt.conf.d" "$root/var/lib/apt/lists" &&
        { echo "Suite: testing"; [[ -z "${VALID_UNTIL:-}" ]] || echo "Valid-Until: $VALID_UNTIL"; } \
            > "$root/var/lib/apt/lists/mirror.invalid_debian_dists_forky_Release"
}
# With REAL_MAKE_ROOT, .ci/debian-root's own make_root runs, and unshare
# stands in for the namespace and the debootstrap in it: it keeps its
# arguments, one a line, in $CASE/unshare.
if [[ -n "${REAL_MAKE_ROOT:-}" ]]; then
    unshare() { printf '%s\n' "$@" > "$CASE/unshare" && made_root; }
else
    make_root() { made_root; }
fi
clone_tree() { stand_in clone_tree; }
in_root() {
    cat "$root"/etc/apt/apt.conf.d/* > "$CASE/apt" 2>/dev/null || true
    stand_in in_root
}

# .ci/run's steps. A root's failure is reported as .ci/debian-root reports
# one, on its error output; trixie's root takes a little longer than
# forky's, so that a failure of forky's comes while trixie's still runs.
install_packages() { stand_in install_packages; }
workflows() { stand_in workflows; }
as_users() { stand_in as_users; }
# With RELEASE_AGAIN, .ci/run's own release_again runs, with git and cmake
# standing in: the clone is an empty folder, and its release one file that
# holds RELEASE_AGAIN, to compare with the first release's "the release".
if [[ -n "${RELEASE_AGAIN:-}" ]]; then
    git() { [[ "$1 $2 $3" == "clone -q ." ]] && mkdir -p "$4"; }
    cmake() {
        echo release_again >> "$CASE/steps"
        umask > "$CASE/umask"
        [[ "$*" == "-DREHEARSAL=ON -P cmake/release.cmake" ]] && mkdir -p build/rehearsal &&
            echo "$RELEASE_AGAIN" > build/rehearsal/file &&
            echo "done release_again" >> "$CASE/steps"
    }
else
    release_again() { stand_in release_again; }
fi
debian_root() (
    local delay=0
    [[ "$1" != trixie ]] || delay=1
    if [[ "${STAND_IN:-}" == "fail debian_root $1" ]]; then
        echo "debian_root $1" >> "$CASE/steps"
        echo "CI: Debian $1: the step \"lint\" failed; what it printed:" >&2
        echo "what lint printed" >&2
        exit 1
    fi
    DELAY=$delay stand_in "debian_root $1"
    echo "== Debian $1: the stand-in step: passed in 0 s"
)
EOF

# .ci/workflows' steps are cmake's and the .deb's: cmake, apt-cache and dpkg
# stand in as functions, which a shell prefers to commands. The workflows
# run where .ci/workflows lies, a copy in the scratch folder; the real cmake
# prints the release's table there.
cat > "$scratch/steps-workflows.bash" <<'EOF'
cmake() {
    case "$*" in
    "--workflow --preset "*) echo "workflow ${*:3}" >> "$CASE/steps" ;;
    "-DREHEARSAL=ON -P cmake/release.cmake") echo "release rehearsed" >> "$CASE/steps" ;;
    "--install build/run --prefix $PWD/build/run/installed") echo "install build/run" >> "$CASE/steps" ;;
    "-DPRINT=workflows -P cmake/release-files.cmake") command cmake "$@"; return ;;
    *) echo "cmake $*" >> "$CASE/steps" ;;
    esac
    [[ "${STAND_IN:-}" != "fail $*" ]] || { echo "what cmake $* printed"; return 1; }
    if [[ "$*" == "--workflow --preset run" ]]; then
        mkdir -p build/run
        echo "CMAKE_BUILD_TYPE:STRING=Release" > build/run/CMakeCache.txt
    elif [[ "$*" == "--workflow --preset test" ]]; then
        mkdir -p build/release
        echo "CMAKE_PROJECT_VERSION:STATIC=1.2.3" > build/release/CMakeCache.txt
    elif [[ "$*" == *"-P cmake/release.cmake" ]]; then
        mkdir -p build/rehearsal
        echo "a release file" > build/rehearsal/file
        (cd build/rehearsal && sha256sum file > SHA256SUMS)
    fi
}
apt-cache() {
    [[ "$*" == "policy wine" ]] || return 100
    if [[ "${STAND_IN:-}" == "no wine" ]]; then
        printf 'wine:\n  Installed: (none)\n  Candidate: (none)\n  Version table:\n'
    else
        printf 'wine:\n  Installed: 10.0\n  Candidate: 10.0\n'
        # as apt-cache may write the rest later: a reader that stops at the
        # candidate would make it die of SIGPIPE
        sleep 0.2
        printf '  Version table:\n'
    fi
}
dpkg() { [[ "$*" == --print-architecture ]] && echo amd64; }
test_the_debs() { echo "debs $1" >> "$CASE/steps"; }
EOF

# .ci/minimal-root's caller: it sources it, as .ci/autopkgtest and
# .ci/clean-build do, with stand-ins for debootstrap and for what it reads of
# this system, makes a root, notes that it is there, and then ends as the
# case says ("fail after": as a failing step in the root ends it).
# debootstrap makes a root of a folder and a file, or fails, as "fail
# debootstrap" says, once it has made part of it.
cat > "$scratch/steps-minimal-root.bash" <<'EOF'
debootstrap() {
    echo debootstrap >> "$CASE/steps"
    mkdir -p "$3/etc/apt/apt.conf.d"
    [[ "${STAND_IN:-}" != "fail debootstrap" ]] || { echo "what debootstrap printed"; return 1; }
    echo "a file of the root" > "$3/etc/a-file"
}
dpkg-parsechangelog() { echo 1.0-1; }
dpkg() { echo amd64; }
apt-config() { :; }
debian_mirror() { echo http://mirror.invalid/debian; }
unshare() { :; }
EOF
cat > "$scratch/minimal-root-caller" <<'EOF'
#!/usr/bin/env bash
set -euo pipefail
cd "$CASE/tree"
. "$1/.ci/minimal-root"
. "$KSUBGRAPH_CI_STEPS"
minimal_root check "the check"
echo "$root" > "$CASE/root"
[[ ! -e "$root/etc/a-file" ]] || echo "the root is there" >> "$CASE/steps"
[[ "${STAND_IN:-}" != "fail after" ]] || exit 3
EOF
chmod +x "$scratch/minimal-root-caller"

# .ci/install's PATH: stand-ins for apt and dpkg, which note what they are
# asked to do, and the few tools that it runs besides, so that no real
# apt-get can run. Every package is installed but those named in MISSING.
mkdir -p "$scratch/bin"
for tool in bash env sed sort tail grep cat; do
    ln -s "$(command -v "$tool")" "$scratch/bin/$tool"
done
cat > "$scratch/bin/apt-get" <<'EOF'
#!/usr/bin/env bash
echo "apt-get $*" >> "$CASE/steps"
EOF
cat > "$scratch/bin/apt-cache" <<'EOF'
#!/usr/bin/env bash
case "$*" in
"show clang-tidy") ;;
"search --names-only ^clang-tidy-[0-9]+$") echo "clang-tidy-19 - clang-based C++ linter tool" ;;
"policy wine") printf 'wine:\n  Installed: 10.0\n  Candidate: 10.0\n' ;;
"search --names-only ^libgvplugin-neato-layout[0-9]+$") ;;  # as on Debian 12, whose graphviz holds neato
*) echo "apt-cache $*: not a question that the stand-in answers" >&2; exit 100 ;;
esac
EOF
cat > "$scratch/bin/dpkg" <<'EOF'
#!/usr/bin/env bash
[[ "$*" != --print-foreign-architectures ]] || { echo arm64; exit; }
echo "dpkg $*" >> "$CASE/steps"
EOF
cat > "$scratch/bin/dpkg-query" <<'EOF'
#!/usr/bin/env bash
[[ " ${MISSING:-} " != *" ${!#} "* ]] || exit 1
printf 'install ok installed'
EOF
chmod +x "$scratch/bin/"{apt-get,apt-cache,dpkg,dpkg-query}

# fails <case> <what went wrong>
fails() {
    echo "FAILED: $1: $2"
    failures=$((failures + 1))
}

# run_case <case> <stand-in> <signal or -> <arguments>...: runs the script
# under test in $scratch/<case>, with TMPDIR there; for a signal, sends it
# once the hanging step has started. Sets status, seconds, out and err.
run_case() {
    local name=$1 stand_in=$2 signal=$3
    shift 3
    CASE=$scratch/$name
    mkdir -p "$CASE/tmp"
    local started
    started=$(date +%s%N)
    # In a process group of its own, as from a terminal: a background job
    # of a script without job control would ignore SIGINT.
    set -m
    local under_test=$source_dir/.ci/$script steps=$scratch/steps.bash path=$PATH
    if [[ "$script" == workflows ]]; then
        mkdir -p "$CASE/tree/.ci" "$CASE/tree/cmake"
        cp "$source_dir/.ci/workflows" "$CASE/tree/.ci/"
        cp "$source_dir/cmake/release.cmake" "$source_dir/cmake/release-files.cmake" "$CASE/tree/cmake/"
        under_test=$CASE/tree/.ci/workflows
        steps=$scratch/steps-workflows.bash
    elif [[ -n "${RELEASE_AGAIN:-}" ]]; then
        # the first release, where .ci/run finds it
        mkdir -p "$CASE/tree/.ci" "$CASE/tree/build/rehearsal"
        cp "$source_dir/.ci/run" "$CASE/tree/.ci/"
        echo "the release" > "$CASE/tree/build/rehearsal/file"
        under_test=$CASE/tree/.ci/run
    elif [[ "$script" == minimal-root ]]; then
        # a clone's folder, where the root is made
        mkdir -p "$CASE/tree"
        under_test=$scratch/minimal-root-caller
        steps=$scratch/steps-minimal-root.bash
    elif [[ "$script" == install ]]; then
        path=$scratch/bin
    fi
    CASE=$CASE STAND_IN=$stand_in KSUBGRAPH_CI_STEPS=$steps TMPDIR=$CASE/tmp PATH=$path \
        "$under_test" "$@" > "$CASE/out" 2> "$CASE/err" &
    local pid=$! tries=0
    set +m
    if [[ "$signal" != - ]]; then
        until [[ -s "$CASE/hung" ]] || ((tries++ == 100)); do sleep 0.1; done
        [[ -s "$CASE/hung" ]] || fails "$name" "the stand-in step did not start hanging within 10 s"
        # What the other parts are to have done by then, so that on a busy
        # machine the signal does not come before they got so far.
        local done_step
        for done_step in "${signal_after[@]}"; do
            until grep -qx "$done_step" "$CASE/steps" 2>/dev/null || ((tries++ == 200)); do sleep 0.1; done
        done
        kill "-$signal" "$pid" 2>/dev/null
    fi
    # A script that hangs fails here, after 10 s, and is ended.
    tries=0
    while kill -0 "$pid" 2>/dev/null && ((tries++ < 100)); do sleep 0.1; done
    if kill -0 "$pid" 2>/dev/null; then
        fails "$name" "still running 10 s after it started"
        kill -KILL "$pid"
    fi
    wait "$pid" 2>/dev/null
    status=$?
    seconds=$((($(date +%s%N) - started) / 10000000))
    seconds="$((seconds / 100)).$(printf %02d $((seconds % 100)))"
    out=$(cat "$CASE/out")
    err=$(cat "$CASE/err")
    echo "-- $name: exit status $status in $seconds s"
}

# expect <case> <status> <steps, one line each> <text that stderr must hold>
# <text that it must not hold>: what every case checks.
expect() {
    local name=$1 want_status=$2 want_steps=$3 must=$4 must_not=$5
    ((status == want_status)) || fails "$name" "exit status $status, not $want_status; its error output: $err"
    local steps
    steps=$(grep -v '^done ' "$CASE/steps" 2>/dev/null | sort)
    [[ "$steps" == "$(sort <<< "$want_steps")" ]] ||
        fails "$name" "the steps that ran were [$(echo $steps)], not [$(echo $want_steps)]"
    [[ -z "$must" || "$err" == *"$must"* ]] || fails "$name" "the error output does not hold \"$must\": $err"
    [[ -z "$must_not" || "$err" != *"$must_not"* ]] || fails "$name" "the error output holds \"$must_not\": $err"
    local left
    left=$(ls -A "$CASE/tmp")
    [[ -z "$left" ]] || fails "$name" "left in the temporary folder: $left"
    if [[ -s "$CASE/hung" ]]; then
        local process tries
        for process in $(cat "$CASE/hung"); do
            tries=0
            while kill -0 "$process" 2>/dev/null && ((tries++ < 20)); do sleep 0.1; done
            if kill -0 "$process" 2>/dev/null; then
                fails "$name" "the hanging step's process $process was left running"
                kill -KILL "$process"
            fi
        done
    fi
}

root_steps="make_root
clone_tree
in_root"
run_steps="install_packages
workflows
release_again
debian_root trixie
debian_root forky
as_users"

case "$script" in
debian-root)
    # Every step in order, each said to have passed.
    run_case pass "" - trixie
    expect pass 0 "$root_steps" "" ""
    [[ "$(grep -v '^done ' "$CASE/steps" | tr '\n' ' ')" == "$(echo $root_steps) " ]] ||
        fails pass "the steps did not run in order: $(cat "$CASE/steps")"
    (($(grep -c ': passed in ' <<< "$out") == 4)) || fails pass "not every step said that it passed: $out"
    [[ "$out" == *"== Debian trixie:   a part of in_root
== Debian trixie: install the packages, then every workflow: passed in "* ]] ||
        fails pass "the parts that ran in the root were not named: $out"

    # A Release file past its Valid-Until is accepted in that root, and no other.
    #   case             Valid-Until                      accepted
    for row in "expired|Fri, 06 Nov 2026 08:08:01 UTC|yes" \
               "current|$(date -u -R -d tomorrow)|no" \
               "none||no"; do
        IFS='|' read -r name valid_until accepted <<< "$row"
        VALID_UNTIL=$valid_until run_case "valid-until-$name" "" - forky
        expect "valid-until-$name" 0 "$root_steps" "" ""
        if [[ "$accepted" == yes ]]; then
            grep -qx 'Acquire::Check-Valid-Until "false";' "$CASE/apt" ||
                fails "valid-until-$name" "apt was not told to accept it: $(cat "$CASE/apt")"
            [[ "$out" == *"is past its Valid-Until ($valid_until): apt in this root accepts it"* ]] ||
                fails "valid-until-$name" "it was not said: $out"
        elif [[ -s "$CASE/apt" ]]; then
            fails "valid-until-$name" "apt was told: $(cat "$CASE/apt")"
        fi
    done

    # debootstrap, which its own make_root runs, is given unstable's script for a release that it has
    # no script of (as this machine's debootstrap has none for a testing newer than it), and none
    # for one that it knows (where debootstrap is installed, so that its scripts are there)
    #   case      release                            script
    rows=("newer|a-release-newer-than-debootstrap|/usr/share/debootstrap/scripts/sid")
    [[ ! -e /usr/share/debootstrap/scripts/sid ]] || rows+=("known|sid|")
    for row in "${rows[@]}"; do
        IFS='|' read -r name release sid_script <<< "$row"
        REAL_MAKE_ROOT=1 run_case "script-$name" "" - "$release"
        expect "script-$name" 0 "$root_steps" "" ""
        # its command in the namespace, but for the root's temporary path
        given=$(sed '1,/^--$/d' "$CASE/unshare" 2>/dev/null | sed 4d | tr '\n' ' ')
        [[ "$given" == "debootstrap --variant=minbase $release http://mirror.invalid/debian ${sid_script:+$sid_script }" ]] ||
            fails "script-$name" "debootstrap of $release was not given [$sid_script] as its script, but ran as: $given"
    done

    # case            stand-in                status steps that ran   the error output names
    # debootstrap fails: nothing after it runs, and the step is named with its release and mirror
    run_case fail-make-root "fail make_root" - trixie
    expect fail-make-root 1 make_root \
        'CI: Debian trixie: the step "debootstrap --variant=minbase trixie from http://mirror.invalid/debian" failed' ""
    # a failure in the root shows the part that failed, with what it printed on either output, and
    # nothing from before that part
    run_case fail-in-root "fail in_root" - forky
    expect fail-in-root 1 "$root_steps" 'CI: Debian forky: the step "the failing part of in_root" failed; what it printed:
== the failing part of in_root
what in_root printed
what in_root printed on its error output' "what came before the failing part"
    # a step that dies by a signal is a failure too
    run_case killed-clone "kill clone_tree" - trixie
    expect killed-clone 1 "make_root
clone_tree" 'CI: Debian trixie: the step "clone the committed tree" failed' ""
    # a TERM during debootstrap ends the script at once, and debootstrap with everything it started
    run_case term-in-make-root "hang make_root" TERM trixie
    expect term-in-make-root 143 make_root "" ""
    # so does an INT during the workflows in the root
    run_case int-in-root "hang in_root" INT forky
    expect int-in-root 130 "$root_steps" "" ""
    ;;
run)
    # Every step, the packages first, the roots' lines passed on, and the end said.
    run_case pass "" -
    expect pass 0 "$run_steps" "" ""
    [[ "$(head -n 2 "$CASE/steps" | tr '\n' ' ')" == "install_packages done install_packages " ]] ||
        fails pass "the packages were not installed first, before all else: $(cat "$CASE/steps")"
    for root in trixie forky; do
        grep -qx "done debian_root $root" "$CASE/steps" || fails pass "Debian $root's root did not end"
        grep -qx "== Debian $root: the stand-in step: passed in 0 s" <<< "$out" ||
            fails pass "Debian $root's lines were not passed on: $out"
    done
    grep -qx "== all passed" <<< "$out" || fails pass "it did not say that all passed: $out"
    for part in "the packages" "this system" "Debian trixie" "Debian forky" "as users"; do
        grep -Eqx "== $part: passed after [0-9]+ s" <<< "$out" || fails pass "$part's end and time not said: $out"
    done
    # side by side: forky's root and this system's workflows start before trixie's root, which
    # takes a second, ends
    line() { grep -nx "$1" "$CASE/steps" | cut -d: -f1; }
    forky_starts=$(line "debian_root forky") workflows_start=$(line workflows) trixie_ends=$(line "done debian_root trixie")
    ((${forky_starts:-99} < ${trixie_ends:-0} && ${workflows_start:-99} < ${trixie_ends:-0})) ||
        fails pass "the parts ran one after the other: $(cat "$CASE/steps")"

    # forky's root fails while trixie's runs: all are seen to their end, and the failure is shown
    # whole and named
    run_case fail-forky "fail debian_root forky" -
    expect fail-forky 1 "$run_steps" 'CI: Debian forky: the step "lint" failed; what it printed:
what lint printed' ""
    grep -Eq '^CI: Debian forky failed \(1\) after [0-9]+ s:$' <<< "$err" ||
        fails fail-forky "the root's failure is not named with its status and time: $err"
    [[ "$err" == *"CI: failed: Debian forky" ]] || fails fail-forky "the last line does not name the root: $err"
    grep -qx "done debian_root trixie" "$CASE/steps" || fails fail-forky "trixie's root was not seen to its end"
    # a root that dies by a signal is a failure, with its status
    run_case killed-trixie "kill debian_root trixie" -
    expect killed-trixie 1 "$run_steps" "CI: Debian trixie failed (137) after " ""
    # a failure on this system is named, nothing after it there runs, and the roots run to their end
    run_case fail-workflows "fail workflows" -
    expect fail-workflows 1 "install_packages
workflows
debian_root trixie
debian_root forky
as_users" "what workflows printed on its error output
CI: this system failed (3) after " ""
    grep -qx "done debian_root trixie" "$CASE/steps" || fails fail-workflows "trixie's root was not seen to its end"
    # the builds as users failing fail the run, named, after what they printed
    run_case fail-as-users "fail as_users" -
    expect fail-as-users 1 "$run_steps" "CI: as users failed (3) after " ""
    [[ "$err" == *"what as_users printed on its error output"*"CI: failed: as users" ]] ||
        fails fail-as-users "what it printed, then its name, are not the end of the error output: $err"
    grep -qx "done debian_root trixie" "$CASE/steps" || fails fail-as-users "trixie's root was not seen to its end"
    # the second release compared with the first by diffoscope: the same bytes, though umask 077
    # made them and later, pass; other bytes fail the run, with diffoscope's report
    if command -v diffoscope > /dev/null; then
        # under the caller's umask 022, which the second release must not keep
        caller_umask=$(umask)
        umask 022
        RELEASE_AGAIN="the release" run_case again-same "" -
        umask "$caller_umask"
        expect again-same 0 "$run_steps" "" ""
        [[ "$(cat "$CASE/umask" 2>/dev/null)" == 0077 ]] ||
            fails again-same "the second release ran under umask $(cat "$CASE/umask" 2>/dev/null), not 077"
        RELEASE_AGAIN="another release" run_case again-differs "" -
        expect again-differs 1 "$run_steps" "CI: the second clone's release differs, as diffoscope shows above" ""
        [[ "$out" == *"-the release"*"+another release"* ]] ||
            fails again-differs "diffoscope's report is not shown: $out"
    else
        case "${KSUBGRAPH_STRICT:-}" in
        "" | 0 | [Oo][Ff][Ff] | [Ff][Aa][Ll][Ss][Ee] | [Nn][Oo] | [Nn])
            echo "SKIPPED: the second release's comparison: diffoscope is missing; sudo apt-get install diffoscope-minimal" ;;
        *) fails again "diffoscope is missing: sudo apt-get install diffoscope-minimal" ;;
        esac
    fi
    # no part starts before the packages are installed
    run_case fail-install "fail install_packages" -
    expect fail-install 1 install_packages "CI: the packages failed (3) after " ""
    # a TERM while a root hangs ends the run at once, and that root with everything it started,
    # named; the other root's passing is not a pass
    signal_after=("done release_again" "done debian_root trixie")
    run_case term-hung-forky "hang debian_root forky" TERM
    signal_after=()
    expect term-hung-forky 143 "$run_steps" "CI: Debian forky: stopped before its end" ""
    grep -qx "== all passed" <<< "$out" && fails term-hung-forky "it said that all passed"
    # so does an INT while this system's workflows hang; the roots are stopped too
    signal_after=("debian_root trixie" "debian_root forky" as_users)
    run_case int-hung-workflows "hang workflows" INT
    signal_after=()
    expect int-hung-workflows 130 "install_packages
workflows
debian_root trixie
debian_root forky
as_users" "CI: this system: stopped before its end" ""
    [[ "$err" == *"CI: Debian trixie: stopped before its end"* ]] ||
        fails int-hung-workflows "trixie's root was not stopped: $err"
    ;;
workflows)
    # Every workflow preset of the project, from cmake itself: each must be run, by itself or by the
    # release (its table of files names the workflows that it runs).
    presets=$(cd "$source_dir" && "$real_cmake" --workflow --list-presets | sed -n 's/^ *"\([^"]*\)".*/\1/p' | sort)
    released=$("$real_cmake" -DPRINT=workflows -P "$source_dir/cmake/release-files.cmake" | sort -u)
    [[ -n "$presets" && "$released" == *windows* ]] || fails setup "no presets, or no windows in the release: $presets / $released"
    direct="run
test
lint
sanitize
clang"

    # case      stand-in      status  what runs
    # with Wine: the workflows that make no release file (and the install after the first), then the
    # release rehearsed, then its .debs tested
    run_case wine "" -
    expect wine 0 "$(printf 'workflow %s\n' $direct)
install build/run
release rehearsed
debs build/rehearsal" "" ""
    [[ "$(sort -u <<< "$direct
$released")" == "$presets" ]] || fails wine "the workflows it runs, $(echo $direct $released), are not every preset, $(echo $presets)"
    # without Wine: every workflow but windows, each by itself, the package workflow's .debs tested,
    # and why said
    # afresh, as the release runs them, since the test workflow configured the same build folder
    run_case no-wine "no wine" -
    expect no-wine 0 "$(printf 'workflow %s\n' $direct)
install build/run
$(grep -vx windows <<< "$released" | sed 's/.*/workflow & --fresh/')
debs build/release/debian" "" ""
    for workflow in $(grep -vx windows <<< "$released"); do
        grep -qx "workflow $workflow --fresh" "$CASE/steps" ||
            fails no-wine "the $workflow workflow did not run afresh: $(grep "^workflow $workflow" "$CASE/steps")"
    done
    grep -q "the windows workflow and the release are left out: no Wine" <<< "$out" ||
        fails no-wine "it does not say why the windows workflow is left out: $out"
    # a workflow that fails fails the whole, and nothing after it runs
    run_case fail-lint "fail --workflow --preset lint" -
    expect fail-lint 1 "workflow run
install build/run
workflow test
workflow lint" "" ""
    ;;
minimal-root)
    # The root is made, and removed however its caller ends: passing, failing after it, or with
    # debootstrap failing once it made part of it, which is shown and named.
    #   case              stand-in            status  steps
    for row in "pass||0|debootstrap;the root is there" \
               "fail-after|fail after|3|debootstrap;the root is there" \
               "fail-debootstrap|fail debootstrap|1|debootstrap"; do
        IFS='|' read -r name stand_in want_status want_steps <<< "$row"
        run_case "$name" "$stand_in" - "$source_dir"
        must=""
        [[ "$name" != fail-debootstrap ]] || must="what debootstrap printed"
        expect "$name" "$want_status" "$(tr ';' '\n' <<< "$want_steps")" "$must" ""
        # (a root that debootstrap did not finish is in TMPDIR, which expect sees empty)
        made_root=$(cat "$CASE/root" 2>/dev/null) || made_root=""
        [[ -z "$made_root" || ! -e "$made_root" ]] ||
            fails "$name" "the root was left when its caller ended: $(find "$made_root" | head -n 3)"
    done
    ;;
install)
    # What is missing is installed, the packages that the caller names with the rest; where
    # nothing is missing, apt-get does not run.
    #   case     missing                          what apt-get is asked
    for row in "caller|a-package-of-the-caller|update -q;install -y -q --no-install-recommends a-package-of-the-caller" \
               "both|g++ a-package-of-the-caller|update -q;install -y -q --no-install-recommends g++ a-package-of-the-caller" \
               "none||"; do
        IFS='|' read -r name missing asked <<< "$row"
        MISSING=$missing run_case "$name" "" - a-package-of-the-caller
        expect "$name" 0 "$(tr ';' '\n' <<< "$asked" | sed '/./s/^/apt-get /')" "" ""
        got=$(grep '^apt-get ' "$CASE/steps" 2>/dev/null | cut -c9- | tr '\n' ';')
        [[ "$got" == "${asked:+$asked;}" ]] ||
            fails "$name" "with [$missing] missing, and a-package-of-the-caller named by the caller, apt-get was asked [$got], not [$asked]"
    done
    ;;
*)
    echo "ci-scripts.sh: no cases for $script" >&2
    exit 2
    ;;
esac

if ((failures > 0)); then
    echo "$failures of the checks of .ci/$script failed"
    exit 1
fi
echo "every check of .ci/$script passed"
