// The one order of names in the program, Intl.Collator('ru')'s: letters first (ё beside е, Cyrillic before
// Latin, blanks and punctuation before digits, digits before letters), then е before ё, then lower case before
// upper. The engines order names the same way (engine/common's russian_order.hpp); the table of names both sides
// are checked against is engine/common/tests/names_in_russian_order.json.
//
//   people.sort((a, b) => compareNames(a.name, b.name))

const collator = new Intl.Collator('ru');

/** Negative, zero or positive as `a` sorts before, with or after `b`. */
export const compareNames: (a: string, b: string) => number = collator.compare;
