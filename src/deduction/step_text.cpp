/*
 * Puts a Step into a Chinese sentence for the player. step_text collects up to three parts, namely
 * what the cited clause says, what the pages reveal about the culprit and what the board already
 * shows, then adds a phrase for the rule, the conclusion and the mark to make. Each fact in it is
 * worded by fact_text, which picks a sentence pattern by the two categories.
 */
#include "deduction/step_text.h"

#include <algorithm>
#include <utility>

namespace deduction {

namespace {

std::string name_of(const Item& item, const CardNames& names) {
    if (item.category < 0 || item.category >= 4) {
        return "凶手";
    }
    const auto& list = names.names[static_cast<size_t>(item.category)];
    if (item.index >= 0 && item.index < static_cast<int>(list.size()) &&
        !list[static_cast<size_t>(item.index)].empty()) {
        return list[static_cast<size_t>(item.index)];
    }
    // A card with no name, or an empty one, is shown by its number: index 2 becomes "3号".
    return std::to_string(item.index + 1) + "号";
}

bool on_board(const Literal& l) {
    return l.a.category != KILLER && l.b.category != KILLER;
}

std::string joined(const std::vector<std::string>& parts, const std::string& separator) {
    std::string s;
    for (size_t i = 0; i < parts.size(); ++i) {
        s += (i ? separator : "") + parts[i];
    }
    return s;
}

}  // namespace

std::string fact_text(const Literal& literal, const CardNames& names) {
    Item a = literal.a;
    Item b = literal.b;
    // The culprit leads, then the lower category.
    if (b.category == KILLER || (a.category != KILLER && b.category < a.category)) {
        std::swap(a, b);
    }
    const std::string x = name_of(a, names);
    const std::string y = name_of(b, names);
    const bool same = literal.same;
    const std::string is = same ? "是" : "不是";
    const std::string in = same ? "在" : "不在";
    if (a.category == KILLER) {
        switch (b.category) {
            case JUESE:
                return "凶手" + is + y;
            case DIDIAN:
                return "凶手" + is + "在" + y + "动的手";
            case WUQI:
                return "凶器" + is + y;
            default:
                return "凶手的动机" + is + "“" + y + "”";
        }
    }
    // After the swap the categories stand in ascending order, so a character is paired here with a
    // place, a weapon or a motive, and the final return is left with weapon and motive.
    if (a.category == JUESE) {
        switch (b.category) {
            case DIDIAN:
                return x + "案发时" + in + y;
            case WUQI:
                return y + in + x + "手里";
            default:
                return x + "的动机" + is + "“" + y + "”";
        }
    }
    if (a.category == DIDIAN) {
        if (b.category == WUQI) {
            return y + "案发时" + in + x;
        }
        return "动机是“" + y + "”的人案发时" + in + x;
    }
    return x + in + "动机是“" + y + "”的人手里";
}

std::string pages_text(const std::vector<int>& evidence) {
    std::vector<std::string> parts;
    for (int page : evidence) {
        parts.push_back("证据" + std::to_string(page + 1));
    }
    return joined(parts, "、");
}

std::string step_text(const Step& step, const CardNames& names) {
    if (step.kind == StepKind::WRONG_MARK) {
        return "这一格的标记从证据推不出来，再想想看。";
    }
    if (step.kind != StepKind::DEDUCTION) {
        return "";
    }
    std::vector<std::string> parts;
    if (step.clause_evidence >= 0) {
        std::vector<std::string> options;
        for (const auto& l : step.clause) {
            options.push_back(fact_text(l, names));
        }
        parts.push_back(pages_text({step.clause_evidence}) + "说" + joined(options, "，或者"));
    }
    std::vector<std::string> marked;
    std::vector<std::string> learnt;
    // Culprit facts cannot be seen on the board, so they are credited to pages, while the other
    // premises are quoted as marks already made.
    for (const auto& p : step.premises) {
        (on_board(p) ? marked : learnt).push_back(fact_text(p, names));
    }
    std::vector<int> other_pages;
    for (int page : step.evidence) {
        if (page != step.clause_evidence) {
            other_pages.push_back(page);
        }
    }
    if (!learnt.empty()) {
        // other_pages is empty when the culprit facts rest on the clause's own page alone; the
        // plain word "证据" then stands in for a page list.
        parts.push_back("由" + (other_pages.empty() ? std::string("证据") : pages_text(other_pages)) +
                        "可知" + joined(learnt, "，"));
    }
    if (!marked.empty()) {
        parts.push_back("表上已经标出" + joined(marked, "，"));
    }
    std::string text = joined(parts, "；");
    const std::string mark = std::string("：这一格标“") + (step.mark_true ? "对" : "错") + "”。";
    // The clause already states the fact, so repeating it after "所以" would say it twice. A stated
    // fact on page index 2 reads "证据3说…：这一格标“对”。".
    if (step.rule == FACT) {
        return text + mark;
    }
    switch (step.rule) {
        case ELIMINATION:
            text += "；每人每一类只对应一样";
            break;
        case ONLY_CHOICE:
            text += "；只剩这一种可能";
            break;
        case CLUE_LOGIC:
            // Without premises no alternative has been ruled out. That is the "X is A or B" case,
            // where the clause alone excludes the other cards.
            if (!step.premises.empty()) {
                text += "，其余几种说法都不成立";
            }
            break;
        default:
            break;
    }
    return text + "，所以" + fact_text(step.literal, names) + mark;
}

}  // namespace deduction
