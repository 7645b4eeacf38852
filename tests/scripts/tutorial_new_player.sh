# A new player (empty user folder) opens case 1 from the main screen, passes the previously-on
# panel and the dialogue, goes through the 22 tutorial steps by pressing what each step asks
# (full-screen steps anywhere, button steps on their target through the cut-out; a press outside
# the cut-out does nothing), closes the picture pages and solves the case. A restart with the same
# folder, replaying case 1, shows no tutorial.
set -euo pipefail
dir="$CASENOTES_TEST_USER_DIR"
first="$dir/first.script"
second="$dir/second.script"

# Board positions (children of ClueGrid, 7 x 7 row by row): header W2 r2c0 = 14, header J2 r0c2 = 2,
# cell (i, j) = (i + 1) * 7 + j + 1.
cell() { echo "//ClueGrid#$(( ($1 + 1) * 7 + $2 + 1 ))"; }
anywhere() { echo "click_at 1800 1040"; }
# Presses the step's target and checks that the next step (or the end) followed.
step() {
    echo "$1"
    echo "frames 2"
    echo "expect_log $2"
}

{
cat <<'S'
wait 2
expect_log SceneManager: 开始加载主场景
click //SelectButton
wait 1
click //StartButton
wait 3
expect_log 游戏前情提要
click //YesBtn
wait 1.5
S
for _ in 1 2 3 4 5 6; do echo "click //DuibaiNode/Button"; echo "wait 0.3"; done
cat <<'S'
wait 1.5
expect_log 新手引导: 显示 quyu_1
expect_visible //GuideMask
S
step "$(anywhere)"                         "新手引导: 显示 touxiang_1"
# Button step: a press outside the cut-out (the answer button) is swallowed.
echo "click //AnswerButton"
echo "frames 2"
echo "expect_no_log 新手引导: 显示 quyu_2"
echo "expect_no_log 游戏进行中前置结果"
step "click //ClueGrid#14"                 "新手引导: 显示 quyu_2"
step "$(anywhere)"                         "新手引导: 显示 touxiang_2"
step "click //ClueGrid#2"                  "新手引导: 显示 quyu_3"
step "$(anywhere)"                         "新手引导: 显示 quyu_4"
# The step that reads out the evidence book's second page shows that page.
pages=$(/usr/bin/python3 -c 'import json,sys; print(len(json.load(open(sys.argv[1]))[0]["zhengjuList"]))' \
  "$CASENOTES_SCRIPTS/../../assets/Scripts/Config/LevelConfig.json")
echo "expect_text //ZhengjuNode/PageNum 2 / $pages"
step "$(anywhere)"                         "新手引导: 显示 quyu_5"
step "$(anywhere)"                         "新手引导: 显示 gezi_1"
# Another cell, outside the cut-out: nothing happens.
echo "click $(cell 0 0)"
echo "frames 2"
echo "expect_no_log 新手引导: 显示 gezi_2"
echo "expect_no_log 格子点击"
step "click $(cell 1 1)"                   "新手引导: 显示 gezi_2"
step "click $(cell 0 1)"                   "新手引导: 显示 gezi_3"
step "click $(cell 0 1)"                   "新手引导: 显示 gezi_4"
step "click $(cell 2 1)"                   "新手引导: 显示 gezi_5"
step "click $(cell 2 1)"                   "新手引导: 显示 gezi_6"
step "click $(cell 1 0)"                   "新手引导: 显示 gezi_7"
step "click $(cell 1 0)"                   "新手引导: 显示 gezi_8"
step "click $(cell 1 2)"                   "新手引导: 显示 gezi_9"
step "click $(cell 1 2)"                   "新手引导: 显示 quyu_6"
step "$(anywhere)"                         "新手引导: 显示 quyu_7"
step "click //QuickMarkButton"             "新手引导: 显示 gezi_10"
step "click $(cell 0 0)"                   "新手引导: 显示 gezi_11"
step "click $(cell 0 0)"                   "新手引导: 显示 gezi_12"
step "click $(cell 0 0)"                   "新手引导: 显示 quyu_8"
step "click //QuickMarkButton"             "新手引导: 显示引导图片"
cat <<'S'
expect_visible //GuideStep
# The pictures come in one every 0.8 s; presses before the tick after the last one do nothing.
wait 2
click_at 960 540
expect_no_log 新手引导完成
wait 2.5
click_at 960 540
frames 2
expect_log 新手引导完成
expect_hidden //GuideStep
expect_hidden //GuideMask
S
# Solve the case: every displayed cell the tutorial left unmarked gets the answer's mark
# (one press for true, two for false).
/usr/bin/python3 - "$CASENOTES_SCRIPTS/../../assets/Scripts/answer/answer_data.json" <<'PY'
import json, sys
answer = next(a for a in json.load(open(sys.argv[1])) if a["answer_id"] == 1)["answer_list"]
done = {(1, 1), (0, 1), (2, 1), (1, 0), (1, 2)}
for i in range(6):
    for j in range(6 if i < 3 else 3):
        if (i, j) in done:
            continue
        for _ in range(1 if answer[i][j] == 1 else 2):
            print(f"click //ClueGrid#{(i + 1) * 7 + j + 1}")
PY
cat <<'S'
frames 5
click //AnswerButton
wait 2.5
expect_log 游戏结束
quit
S
} > "$first"

# The restart replays case 1 itself (the main screen would now offer case 2).
cat > "$second" <<'S'
wait 3
click //YesBtn
wait 1.5
click //DuibaiNode/Button
wait 0.3
click //DuibaiNode/Button
wait 0.3
click //DuibaiNode/Button
wait 0.3
click //DuibaiNode/Button
wait 0.3
click //DuibaiNode/Button
wait 0.3
click //DuibaiNode/Button
wait 2
expect_log 游戏进行中
expect_no_log 新手引导
expect_hidden //GuideMask
expect_hidden //GuideStep
quit
S

"$CASENOTES_BIN" --headless --user-dir "$dir" --script "$first" > "$dir/first.log" 2>&1 || { tail -40 "$dir/first.log"; exit 1; }
"$CASENOTES_BIN" --headless --user-dir "$dir" --case 1 --script "$second" > "$dir/second.log" 2>&1 || { tail -40 "$dir/second.log"; exit 1; }
echo "tutorial run and restart ok"
