# Shared by the tests of the layout checks: a scratch folder, a failure count, and `expect`.
# The sourcing test sets `check` to the script under test first.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# expect NAME pass|fail TEXT DIR: the check's outcome, and TEXT in its output when it fails.
expect() {
  local name=$1 outcome=$2 text=$3 dir=$4 output status=0
  output=$("$check" "$dir" 2>&1) || status=$?
  if [ "$outcome" = pass ] && [ $status -ne 0 ]; then
    echo "FAIL $name: expected a pass, got: $output"
    failures=$((failures + 1))
  elif [ "$outcome" = fail ] && { [ $status -eq 0 ] || [[ "$output" != *"$text"* ]]; }; then
    echo "FAIL $name: expected a failure naming '$text', got ($status): $output"
    failures=$((failures + 1))
  else
    echo "ok   $name"
  fi
}
