<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR">
    <context>
        <name>bankc</name>
        <message>
            <source>exercise %1: the checker cannot handle this exercise</source>
            <translation>exercício %1: o verificador não consegue tratar este exercício</translation>
        </message>
        <message>
            <source> (an interpretation on %1 refutes it: domain %2)</source>
            <translation> (uma interpretação com %1 a refuta: domínio %2)</translation>
        </message>
        <message>
            <source> (an interpretation on %1 refutes it: domain %2; %3)</source>
            <translation> (uma interpretação com %1 a refuta: domínio %2; %3)</translation>
        </message>
        <message>
            <source> (refuted where %1)</source>
            <translation> (refutada onde %1)</translation>
        </message>
        <message>
            <source> (the formulas are too large for the checker to decide)</source>
            <translation> (as fórmulas são grandes demais para o verificador decidir)</translation>
        </message>
        <message>
            <source>%1 '%2:' field</source>
            <translation>%1 campo '%2:'</translation>
        </message>
        <message>
            <source>%1 '%2:' fields</source>
            <translation>%1 campos '%2:'</translation>
        </message>
        <message>
            <source>%1 (column %2)</source>
            <translation>%1 (coluna %2)</translation>
        </message>
        <message>
            <source>%1 answers after expansion, more than the cap of %2: this pattern brings the exercise past it (the library's core forms give %3)</source>
            <translation>%1 respostas depois da expansão, mais que o limite de %2: este padrão faz o exercício passar do limite (as formas essenciais da biblioteca dão %3)</translation>
        </message>
        <message>
            <source>%1 character</source>
            <translation>%1 caractere</translation>
        </message>
        <message>
            <source>%1 characters</source>
            <translation>%1 caracteres</translation>
        </message>
        <message>
            <source>%1 cites %2 lines</source>
            <translation>%1 cita %2 linhas</translation>
        </message>
        <message>
            <source>%1 cites %2 or %3 lines</source>
            <translation>%1 cita %2 ou %3 linhas</translation>
        </message>
        <message>
            <source>%1 cites 1 line</source>
            <translation>%1 cita 1 linha</translation>
        </message>
        <message>
            <source>%1 column</source>
            <translation>%1 coluna</translation>
        </message>
        <message>
            <source>%1 columns</source>
            <translation>%1 colunas</translation>
        </message>
        <message>
            <source>%1 element</source>
            <translation>%1 elemento</translation>
        </message>
        <message>
            <source>%1 elements</source>
            <translation>%1 elementos</translation>
        </message>
        <message>
            <source>%1 word of negation</source>
            <translation>%1 palavra de negação</translation>
        </message>
        <message>
            <source>%1 words of negation</source>
            <translation>%1 palavras de negação</translation>
        </message>
        <message>
            <source>'%1' cannot begin a formula: sentence and predicate letters are capitals</source>
            <translation>'%1' não pode começar uma fórmula: letras sentenciais e predicados são maiúsculas</translation>
        </message>
        <message>
            <source>'%1' is a core phrasing: every exercise where it fits keeps it</source>
            <translation>'%1' é uma forma essencial: todo exercício em que ela cabe a mantém</translation>
        </message>
        <message>
            <source>'%1' is neither a constant (a to t) nor a variable (x, y, z)</source>
            <translation>'%1' não é constante (a a t) nem variável (x, y, z)</translation>
        </message>
        <message>
            <source>'%1' is not a phrasing of the library (see FORMAT.md)</source>
            <translation>'%1' não é uma forma da biblioteca (veja FORMAT.md)</translation>
        </message>
        <message>
            <source>'%1' is not a rule of the notation</source>
            <translation>'%1' não é uma regra da notação</translation>
        </message>
        <message>
            <source>'%1' is not expected here</source>
            <translation>'%1' não era esperado aqui</translation>
        </message>
        <message>
            <source>'%1:' belongs to an exercise with 'quantifier:'</source>
            <translation>'%1:' pertence a um exercício com 'quantifier:'</translation>
        </message>
        <message>
            <source>'%1:' is not a field of this bank (fields: %2)</source>
            <translation>'%1:' não é campo deste banco (campos: %2)</translation>
        </message>
        <message>
            <source>'%1:' is written '%1: P = forms separated by / '</source>
            <translation>'%1:' é escrito '%1: P = formas separadas por / '</translation>
        </message>
        <message>
            <source>'%1:' takes %2 forms separated by ' / '</source>
            <translation>'%1:' leva %2 formas separadas por ' / '</translation>
        </message>
        <message>
            <source>'%1:' takes %2 to %3 forms separated by ' / '</source>
            <translation>'%1:' leva de %2 a %3 formas separadas por ' / '</translation>
        </message>
        <message>
            <source>'%1' is not a formula of the notation: %2</source>
            <translation>'%1' não é uma fórmula da notação: %2</translation>
        </message>
        <message>
            <source>'PI' belongs to the indirect proofs, predicate exercises 11 and 12</source>
            <translation>'PI' pertence às demonstrações indiretas, exercícios 11 e 12 do Cálculo de Predicados</translation>
        </message>
        <message>
            <source>'PI' justifies only the first student line, the assumption</source>
            <translation>'PI' justifica só a primeira linha do aluno, a hipótese</translation>
        </message>
        <message>
            <source>'algo' phrases (Ex)Fx, F not a conjunction</source>
            <translation>'algo' expressa (Ex)Fx, com F que não seja uma conjunção</translation>
        </message>
        <message>
            <source>'algum' phrases (Ex)(Fx &amp; Gx)</source>
            <translation>'algum' expressa (Ex)(Fx &amp; Gx)</translation>
        </message>
        <message>
            <source>'nada' phrases ~(Ex)Fx, F not a conjunction</source>
            <translation>'nada' expressa ~(Ex)Fx, com F que não seja uma conjunção</translation>
        </message>
        <message>
            <source>'nenhum' phrases (x)(Fx -&gt; ~Gx) or ~(Ex)(Fx &amp; Gx)</source>
            <translation>'nenhum' expressa (x)(Fx -&gt; ~Gx) ou ~(Ex)(Fx &amp; Gx)</translation>
        </message>
        <message>
            <source>'quantifier: %1' needs a 'noun:' line</source>
            <translation>'quantifier: %1' precisa de uma linha 'noun:'</translation>
        </message>
        <message>
            <source>'quantifier:' needs a 'predicate:' line</source>
            <translation>'quantifier:' precisa de uma linha 'predicate:'</translation>
        </message>
        <message>
            <source>'por-todos' phrases (Ex)(y)Ryx</source>
            <translation>'por-todos' expressa (Ex)(y)Ryx</translation>
        </message>
        <message>
            <source>'quantifier: por-todos' needs a 'participle:' line</source>
            <translation>'quantifier: por-todos' precisa de uma linha 'participle:'</translation>
        </message>
        <message>
            <source>'subject:' is written 'subject: P = the words the forms of P begin with'</source>
            <translation>'subject:' se escreve 'subject: P = as palavras com que começam as formas de P'</translation>
        </message>
        <message>
            <source>'subject:' belongs to an exercise with 'letter:'</source>
            <translation>'subject:' pertence a um exercício com 'letter:'</translation>
        </message>
        <message>
            <source>the form '%1' of %2 does not begin with its subject '%3'</source>
            <translation>a forma '%1' de %2 não começa com o seu sujeito '%3'</translation>
        </message>
        <message>
            <source>'todo' phrases (x)(Fx -&gt; Gx), with G not a negation</source>
            <translation>'todo' expressa (x)(Fx -&gt; Gx), com G que não seja uma negação</translation>
        </message>
        <message>
            <source>'tudo' phrases (x)Fx, F not a conditional</source>
            <translation>'tudo' expressa (x)Fx, com F que não seja um condicional</translation>
        </message>
        <message>
            <source>Abs needs a cited conditional A -&gt; B, and this line A -&gt; (A &amp; B)</source>
            <translation>Abs pede um condicional citado A -&gt; B, e esta linha A -&gt; (A &amp; B)</translation>
        </message>
        <message>
            <source>Ad needs this line to be a disjunction with the cited line as one of its sides</source>
            <translation>Ad pede que esta linha seja uma disjunção que tenha a linha citada como um dos lados</translation>
        </message>
        <message>
            <source>Conj needs this line to be the conjunction of the two cited lines</source>
            <translation>Conj pede que esta linha seja a conjunção das duas linhas citadas</translation>
        </message>
        <message>
            <source>DC needs (A -&gt; B) &amp; (C -&gt; D) and A v C cited, and this line B v D</source>
            <translation>DC pede que se citem (A -&gt; B) &amp; (C -&gt; D) e A v C, e esta linha B v D</translation>
        </message>
        <message>
            <source>DD needs (A -&gt; B) &amp; (C -&gt; D) and ~B v ~D cited, and this line ~A v ~C</source>
            <translation>DD pede que se citem (A -&gt; B) &amp; (C -&gt; D) e ~B v ~D, e esta linha ~A v ~C</translation>
        </message>
        <message>
            <source>DN only writes or removes a double negation ~~</source>
            <translation>DN só escreve ou retira uma dupla negação ~~</translation>
        </message>
        <message>
            <source>GE gives an existential formula (Ex)F</source>
            <translation>GE dá uma fórmula existencial (Ex)F</translation>
        </message>
        <message>
            <source>GE needs the cited line to be this line without its (E%1), with a constant or variable in place of %1</source>
            <translation>GE pede que a linha citada seja esta linha sem o seu (E%1), com uma constante ou variável no lugar de %1</translation>
        </message>
        <message>
            <source>GU cannot generalize %1: it is free in line %2, a premise</source>
            <translation>GU não pode generalizar %1: %1 está livre na linha %2, que é uma premissa</translation>
        </message>
        <message>
            <source>GU cannot generalize %1: it is free in line %2, obtained by IE</source>
            <translation>GU não pode generalizar %1: %1 está livre na linha %2, obtida por IE</translation>
        </message>
        <message>
            <source>GU generalizes a variable, not the constant %1</source>
            <translation>GU generaliza uma variável, não a constante %1</translation>
        </message>
        <message>
            <source>GU gives a universal formula (x)F</source>
            <translation>GU dá uma fórmula universal (x)F</translation>
        </message>
        <message>
            <source>GU must replace every free %1 of the cited line</source>
            <translation>GU deve substituir cada %1 livre da linha citada</translation>
        </message>
        <message>
            <source>GU needs the cited line to be this line without its (%1), with a variable in place of %1</source>
            <translation>GU pede que a linha citada seja esta linha sem o seu (%1), com uma variável no lugar de %1</translation>
        </message>
        <message>
            <source>IE instantiates a cited existential formula (Ex)F</source>
            <translation>IE instancia uma fórmula existencial citada (Ex)F</translation>
        </message>
        <message>
            <source>IE instantiates with a constant (a to t), not with the variable %1</source>
            <translation>IE instancia com uma constante (de a a t), não com a variável %1</translation>
        </message>
        <message>
            <source>IE needs a new constant, but %1 occurs in line %2</source>
            <translation>IE pede uma constante nova, mas %1 ocorre na linha %2</translation>
        </message>
        <message>
            <source>IE needs a new constant, but %1 occurs in the statement to prove</source>
            <translation>IE pede uma constante nova, mas %1 ocorre no que se quer provar</translation>
        </message>
        <message>
            <source>IE needs this line to be the cited formula without its (E%1), with %1 replaced everywhere by one new constant</source>
            <translation>IE pede que esta linha seja a fórmula citada sem o seu (E%1), com %1 trocada em toda parte por uma mesma constante nova</translation>
        </message>
        <message>
            <source>IU instantiates a cited universal formula (x)F</source>
            <translation>IU instancia uma fórmula universal citada (x)F</translation>
        </message>
        <message>
            <source>IU needs this line to be the cited formula without its (%1), with %1 replaced everywhere by one constant or variable (not captured by a quantifier)</source>
            <translation>IU pede que esta linha seja a fórmula citada sem o seu (%1), com %1 trocada em toda parte por uma mesma constante ou variável (que nenhum quantificador capture)</translation>
        </message>
        <message>
            <source>MP needs a cited conditional whose antecedent is the other cited line and whose consequent is this line</source>
            <translation>MP pede um condicional citado cujo antecedente seja a outra linha citada e cujo consequente seja esta linha</translation>
        </message>
        <message>
            <source>MT needs a cited conditional, the negation of its consequent, and this line the negation of its antecedent</source>
            <translation>MT pede um condicional citado e a negação do seu consequente, e esta linha a negação do seu antecedente</translation>
        </message>
        <message>
            <source>SD needs a cited disjunction, the negation of one of its sides, and this line its other side</source>
            <translation>SD pede uma disjunção citada e a negação de um dos seus lados, e esta linha o outro lado</translation>
        </message>
        <message>
            <source>SH needs two cited conditionals A -&gt; B and B -&gt; C, and this line A -&gt; C</source>
            <translation>SH pede dois condicionais citados A -&gt; B e B -&gt; C, e esta linha A -&gt; C</translation>
        </message>
        <message>
            <source>Simp needs a cited conjunction, and this line one of its sides</source>
            <translation>Simp pede uma conjunção citada, e esta linha um dos seus lados</translation>
        </message>
        <message>
            <source>TQ only exchanges ~(x)F with (Ex)~F, or ~(Ex)F with (x)~F</source>
            <translation>TQ só troca ~(x)F por (Ex)~F, ou ~(Ex)F por (x)~F, e vice-versa</translation>
        </message>
        <message>
            <source>V is not a sentence letter: it reads as the disjunction v and as the truth value V; use another letter</source>
            <translation>V não é letra sentencial: lê-se como a disjunção v e como o valor de verdade V; use outra letra</translation>
        </message>
        <message>
            <source>a '[' is not closed</source>
            <translation>um '[' não foi fechado</translation>
        </message>
        <message>
            <source>a ']' without its '['</source>
            <translation>um ']' sem o seu '['</translation>
        </message>
        <message>
            <source>a '{' is not closed</source>
            <translation>um '{' não foi fechado</translation>
        </message>
        <message>
            <source>a '|' outside braces</source>
            <translation>um '|' fora das chaves</translation>
        </message>
        <message>
            <source>a '}' without its '{'</source>
            <translation>um '}' sem o seu '{'</translation>
        </message>
        <message>
            <source>a backslash is written only before [ ] { } | or another backslash</source>
            <translation>a barra invertida só se escreve antes de [ ] { } | ou de outra barra invertida</translation>
        </message>
        <message>
            <source>a bank has %1 exercises; this one has %2</source>
            <translation>um banco tem %1 exercícios; este tem %2</translation>
        </message>
        <message>
            <source>a blank is needed after a connective</source>
            <translation>é preciso um espaço depois de um conectivo</translation>
        </message>
        <message>
            <source>a blank is needed before a connective</source>
            <translation>é preciso um espaço antes de um conectivo</translation>
        </message>
        <message>
            <source>a character that Windows-1252 cannot store</source>
            <translation>um caractere que o Windows-1252 não consegue guardar</translation>
        </message>
        <message>
            <source>a character that Windows-1252 cannot store: %1</source>
            <translation>um caractere que o Windows-1252 não consegue guardar: %1</translation>
        </message>
        <message>
            <source>a character that Windows-1252 cannot store: %1, column %2</source>
            <translation>um caractere que o Windows-1252 não consegue guardar: %1, coluna %2</translation>
        </message>
        <message>
            <source>a character that is not part of the notation</source>
            <translation>um caractere que não faz parte da notação</translation>
        </message>
        <message>
            <source>a connective (&amp;, v, -&gt;, &lt;-&gt;) is expected after a blank</source>
            <translation>espera-se um conectivo (&amp;, v, -&gt;, &lt;-&gt;) depois de um espaço</translation>
        </message>
        <message>
            <source>a connective that is nested needs parentheses: no precedence is assumed</source>
            <translation>um conectivo dentro de outro precisa de parênteses: não há precedência</translation>
        </message>
        <message>
            <source>a control character or a byte Windows-1252 leaves undefined cannot be stored</source>
            <translation>um caractere de controle ou um byte que o Windows-1252 deixa indefinido não pode ser guardado</translation>
        </message>
        <message>
            <source>a field before '== exercise 1 =='</source>
            <translation>um campo antes de '== exercise 1 =='</translation>
        </message>
        <message>
            <source>a formula is missing here</source>
            <translation>falta uma fórmula aqui</translation>
        </message>
        <message>
            <source>a formula of more than %1 characters does not fit in a line</source>
            <translation>uma fórmula de mais de %1 caracteres não cabe numa linha</translation>
        </message>
        <message>
            <source>a given line is justified 'Premissa'</source>
            <translation>uma linha dada é justificada 'Premissa'</translation>
        </message>
        <message>
            <source>a justification is the rule, one blank and the cited lines, in increasing order and separated by commas without blanks, e.g. '%1'</source>
            <translation>uma justificativa é a regra, um espaço e as linhas citadas, em ordem crescente e separadas por vírgulas sem espaços, por exemplo '%1'</translation>
        </message>
        <message>
            <source>a parenthesis is not closed</source>
            <translation>um parêntese não foi fechado</translation>
        </message>
        <message>
            <source>a proof line is written 'FORMULA // JUSTIFICATION'</source>
            <translation>uma linha de demonstração é escrita 'FÓRMULA // JUSTIFICATIVA'</translation>
        </message>
        <message>
            <source>a quantifier is written (x) or (Ex), with the variable x, y or z</source>
            <translation>um quantificador é escrito (x) ou (Ex), com a variável x, y ou z</translation>
        </message>
        <message>
            <source>a quantifier needs a formula after it</source>
            <translation>um quantificador precisa de uma fórmula depois dele</translation>
        </message>
        <message>
            <source>an exercise heading is written '== exercise N =='</source>
            <translation>o cabeçalho de um exercício é escrito '== exercise N =='</translation>
        </message>
        <message>
            <source>an exercise is phrased either by its letters or by a quantifier family</source>
            <translation>um exercício é formulado ou pelas suas letras ou por uma família de quantificador</translation>
        </message>
        <message>
            <source>an indirect proof begins with the negation of the statement, justified 'PI'</source>
            <translation>uma demonstração indireta começa com a negação do que se quer provar, justificada 'PI'</translation>
        </message>
        <message>
            <source>an indirect proof ends with a contradiction 'A &amp; ~A'</source>
            <translation>uma demonstração indireta termina com uma contradição 'A &amp; ~A'</translation>
        </message>
        <message>
            <source>answer pattern: %1</source>
            <translation>padrão de resposta: %1</translation>
        </message>
        <message>
            <source>exercise %1 is not valid: %2</source>
            <translation>o exercício %1 não é válido: %2</translation>
        </message>
        <message>
            <source>exercise %1 needs %2</source>
            <translation>o exercício %1 precisa de %2</translation>
        </message>
        <message>
            <source>exercise %1 needs %2, it has %3</source>
            <translation>o exercício %1 precisa de %2, tem %3</translation>
        </message>
        <message>
            <source>exercise %1 needs at least %2</source>
            <translation>o exercício %1 precisa de pelo menos %2</translation>
        </message>
        <message>
            <source>exercise %1 needs at least %2, it has %3</source>
            <translation>o exercício %1 precisa de pelo menos %2, tem %3</translation>
        </message>
        <message>
            <source>exercise %1 needs its answers: 'answer:' lines, or the words of the phrasing library ('letter:' or 'quantifier:')</source>
            <translation>o exercício %1 precisa das suas respostas: linhas 'answer:' ou as palavras da biblioteca de formas ('letter:' ou 'quantifier:')</translation>
        </message>
        <message>
            <source>exercise %1 where exercise %2 was expected</source>
            <translation>exercício %1 onde se esperava o exercício %2</translation>
        </message>
        <message>
            <source>exercise %1, over the cap of %2 answers, not stored: '%3'</source>
            <translation>exercício %1, além do limite de %2 respostas, não guardada: '%3'</translation>
        </message>
        <message>
            <source>exercise %1: a given line begins with its number, '%2'</source>
            <translation>exercício %1: uma linha dada começa com o seu número, '%2'</translation>
        </message>
        <message>
            <source>exercise %1: a proof line without '//'</source>
            <translation>exercício %1: uma linha de demonstração sem '//'</translation>
        </message>
        <message>
            <source>exercise %1: an answer after an empty answer line</source>
            <translation>exercício %1: uma resposta depois de uma linha de resposta vazia</translation>
        </message>
        <message>
            <source>exercise %1: the first line does not end with '//' and a column count from 1 to 5</source>
            <translation>exercício %1: a primeira linha não termina com '//' e um número de colunas de 1 a 5</translation>
        </message>
        <message>
            <source>exercise %1: the same answer twice</source>
            <translation>exercício %1: a mesma resposta duas vezes</translation>
        </message>
        <message>
            <source>exercise %1: this line is not used and should be empty</source>
            <translation>exercício %1: esta linha não é usada e deveria estar vazia</translation>
        </message>
        <message>
            <source>expected 'name: value', a comment (#) or '== exercise N =='</source>
            <translation>esperava-se 'nome: valor', um comentário (#) ou '== exercise N =='</translation>
        </message>
        <message>
            <source>hint for line %1: %2</source>
            <translation>dica da linha %1: %2</translation>
        </message>
        <message>
            <source>justification '%1': %2</source>
            <translation>justificativa '%1': %2</translation>
        </message>
        <message>
            <source>line %1 cites line %2, which does not come before it</source>
            <translation>a linha %1 cita a linha %2, que não vem antes dela</translation>
        </message>
        <message>
            <source>line %1 does not follow from line %2%3</source>
            <translation>a linha %1 não decorre da linha %2%3</translation>
        </message>
        <message>
            <source>line %1 does not follow from lines %2%3</source>
            <translation>a linha %1 não decorre das linhas %2%3</translation>
        </message>
        <message>
            <source>line %1 is a student's line: only given lines are premises</source>
            <translation>a linha %1 é uma linha do aluno: só as linhas dadas são premissas</translation>
        </message>
        <message>
            <source>line %1 is not equivalent to line %2%3</source>
            <translation>a linha %1 não é equivalente à linha %2%3</translation>
        </message>
        <message>
            <source>line %1: %2</source>
            <translation>linha %1: %2</translation>
        </message>
        <message>
            <source>no blank is written after '~'</source>
            <translation>não se escreve espaço depois de '~'</translation>
        </message>
        <message>
            <source>no blank is written after a quantifier</source>
            <translation>não se escreve espaço depois de um quantificador</translation>
        </message>
        <message>
            <source>only one blank is written on each side of a connective</source>
            <translation>escreve-se um só espaço de cada lado de um conectivo</translation>
        </message>
        <message>
            <source>outer parentheses are not written around a whole formula</source>
            <translation>não se escrevem parênteses em volta da fórmula inteira</translation>
        </message>
        <message>
            <source>parentheses are written only around a binary connective</source>
            <translation>parênteses só se escrevem em volta de um conectivo binário</translation>
        </message>
        <message>
            <source>parts nest at most %1 deep</source>
            <translation>as partes se aninham em no máximo %1 níveis</translation>
        </message>
        <message>
            <source>predicate exercises are phrased with 'quantifier:'</source>
            <translation>exercícios do Cálculo de Predicados são formulados com 'quantifier:'</translation>
        </message>
        <message>
            <source>quantifiers are phrased with 'quantifier:'</source>
            <translation>os quantificadores são formulados com 'quantifier:'</translation>
        </message>
        <message>
            <source>quantifiers belong to the predicate calculus</source>
            <translation>quantificadores pertencem ao Cálculo de Predicados</translation>
        </message>
        <message>
            <source>sentence letters take no terms in the sentential calculus</source>
            <translation>letras sentenciais não têm termos no Cálculo Sentencial</translation>
        </message>
        <message>
            <source>sentential exercises are phrased with 'letter:'</source>
            <translation>exercícios do Cálculo Sentencial são formulados com 'letter:'</translation>
        </message>
        <message>
            <source>the answer '%1' begins or ends with a blank</source>
            <translation>a resposta '%1' começa ou termina com espaço</translation>
        </message>
        <message>
            <source>the answer '%1' does not say the sentence of %2 ('%3' or another of its forms)</source>
            <translation>a resposta '%1' não diz a frase de %2 ('%3' ou outra das suas formas)</translation>
        </message>
        <message>
            <source>the answer '%1' has %2 (não, nem, nenhum...) for the %3 negations of the formula</source>
            <translation>a resposta '%1' tem %2 (não, nem, nenhum...) para as %3 negações da fórmula</translation>
        </message>
        <message>
            <source>the answer '%1' has a blank before , . or ;</source>
            <translation>a resposta '%1' tem um espaço antes de , . ou ;</translation>
        </message>
        <message>
            <source>the answer '%1' has no word of negation (não, nem, nenhum...) for the negation of the formula</source>
            <translation>a resposta '%1' não tem palavra de negação (não, nem, nenhum...) para a negação da fórmula</translation>
        </message>
        <message>
            <source>the answer '%1' has two blanks in a row</source>
            <translation>a resposta '%1' tem dois espaços seguidos</translation>
        </message>
        <message>
            <source>the answer '%1...' would be %2 bytes long; at most 255 fit</source>
            <translation>a resposta '%1...' teria %2 bytes; cabem no máximo 255</translation>
        </message>
        <message>
            <source>the answer is not equivalent to the first one, on line %1%2</source>
            <translation>a resposta não é equivalente à primeira, da linha %1%2</translation>
        </message>
        <message>
            <source>'%1' is not a form that the five-form rule takes from the first answer '%2'</source>
            <translation>'%1' não é uma das formas que a regra das cinco formas tira da primeira resposta '%2'</translation>
        </message>
        <message>
            <source>'%1' is already an answer of this exercise</source>
            <translation>'%1' já é uma resposta deste exercício</translation>
        </message>
        <message>
            <source>'%1' is left out: the five-form rule takes it from the first answer '%2' before '%3'</source>
            <translation>falta '%1': a regra das cinco formas a tira da primeira resposta '%2' antes de '%3'</translation>
        </message>
        <message>
            <source>'%1' is left out: the five-form rule takes it from the first answer '%2' as answer %3</source>
            <translation>falta '%1': a regra das cinco formas a tira da primeira resposta '%2' como resposta %3</translation>
        </message>
        <message>
            <source>the five-form rule takes '%1' here and '%2' later: write the answers in the rule's order</source>
            <translation>a regra das cinco formas põe '%1' aqui e '%2' depois: escreva as respostas na ordem da regra</translation>
        </message>
        <message>
            <source>the assumption of an indirect proof is the negation of the statement: '%1'</source>
            <translation>a hipótese de uma demonstração indireta é a negação do que se quer provar: '%1'</translation>
        </message>
        <message>
            <source>the bank has %1 lines; %2 exercises of %3 lines are %4</source>
            <translation>o banco tem %1 linhas; %2 exercícios de %3 linhas são %4</translation>
        </message>
        <message>
            <source>the bank is named once, on the first line</source>
            <translation>o banco é nomeado uma vez só, na primeira linha</translation>
        </message>
        <message>
            <source>the cited lines are written in increasing order, each once, e.g. '%1'</source>
            <translation>as linhas citadas são escritas em ordem crescente, cada uma só uma vez, por exemplo '%1'</translation>
        </message>
        <message>
            <source>the conditional is written -&gt; and the biconditional &lt;-&gt;</source>
            <translation>o condicional é escrito -&gt; e o bicondicional &lt;-&gt;</translation>
        </message>
        <message>
            <source>the domain is 'pessoas' or 'coisas'</source>
            <translation>o domínio é 'pessoas' ou 'coisas'</translation>
        </message>
        <message>
            <source>the exercise's text does not show "%1", the sentence of %2 the student is to use</source>
            <translation>o texto do exercício não mostra "%1", a frase de %2 que o aluno deve usar</translation>
        </message>
        <message>
            <source>the first line must be 'bank: NAME'</source>
            <translation>a primeira linha deve ser 'bank: NOME'</translation>
        </message>
        <message>
            <source>the formula ends after a connective</source>
            <translation>a fórmula termina depois de um conectivo</translation>
        </message>
        <message>
            <source>the formula ends too early</source>
            <translation>a fórmula termina cedo demais</translation>
        </message>
        <message>
            <source>the formula ends with a blank</source>
            <translation>a fórmula termina com espaço</translation>
        </message>
        <message>
            <source>the formula is empty</source>
            <translation>a fórmula está vazia</translation>
        </message>
        <message>
            <source>the formula starts with a blank</source>
            <translation>a fórmula começa com espaço</translation>
        </message>
        <message>
            <source>the gender of the noun is 'm' or 'f'</source>
            <translation>o gênero do substantivo é 'm' ou 'f'</translation>
        </message>
        <message>
            <source>the hint asks for '%1', but the line is '%2'</source>
            <translation>a dica pede '%1', mas a linha é '%2'</translation>
        </message>
        <message>
            <source>the hint generalizes %1 with %2, but the line %3 with %4</source>
            <translation>a dica generaliza %1 com %2, mas a linha generaliza %3 com %4</translation>
        </message>
        <message>
            <source>the hint instantiates with %1, but the line with %2</source>
            <translation>a dica instancia com %1, mas a linha instancia com %2</translation>
        </message>
        <message>
            <source>the hint leaves open what %1 gives: it says what the line obtains, e.g. 'obtendo o antecedente da linha 3'</source>
            <translation>a dica deixa em aberto o que %1 dá: ela deve dizer o que a linha obtém, por exemplo 'obtendo o antecedente da linha 3'</translation>
        </message>
        <message>
            <source>the hint leaves open what GE generalizes: it says 'trocando b pela variável y' or what it gives</source>
            <translation>a dica deixa em aberto o que GE generaliza: ela deve dizer 'trocando b pela variável y' ou o que a regra dá</translation>
        </message>
        <message>
            <source>the hint leaves the term open: it says 'com a constante c' or 'com a variável y'</source>
            <translation>a dica deixa o termo em aberto: ela deve dizer 'com a constante c' ou 'com a variável y'</translation>
        </message>
        <message>
            <source>the hint names %1, but the line is justified by %2</source>
            <translation>a dica menciona %1, mas a linha é justificada por %2</translation>
        </message>
        <message>
            <source>the hint names line %1, but the line cites %2</source>
            <translation>a dica menciona a linha %1, mas a linha cita %2</translation>
        </message>
        <message>
            <source>the hint names lines %1, but the conjunction puts line %2 first: 'nas linhas %3'</source>
            <translation>a dica menciona as linhas %1, mas a conjunção põe a linha %2 primeiro: 'nas linhas %3'</translation>
        </message>
        <message>
            <source>the hint names lines %1, but the line cites %2</source>
            <translation>a dica menciona as linhas %1, mas a linha cita %2</translation>
        </message>
        <message>
            <source>the hint names no lines; it says 'na linha N' or 'nas linhas N e M'</source>
            <translation>a dica não menciona linhas; ela deve dizer 'na linha N' ou 'nas linhas N e M'</translation>
        </message>
        <message>
            <source>the hint speaks of the conditional of line %1, which is not one</source>
            <translation>a dica fala do condicional da linha %1, mas essa linha não é um condicional</translation>
        </message>
        <message>
            <source>the hint supposes '%1', but the assumption is '%2' (written 'Suponha %2, ...')</source>
            <translation>a dica supõe '%1', mas a hipótese é '%2' (escreva 'Suponha %2, ...')</translation>
        </message>
        <message>
            <source>the last column must be the formula itself ('%1')</source>
            <translation>a última coluna deve ser a própria fórmula ('%1')</translation>
        </message>
        <message>
            <source>the last line is not the statement to prove ('%1')</source>
            <translation>a última linha não é o que se quer provar ('%1')</translation>
        </message>
        <message>
            <source>the letter %1 is not in the table: truth tables have P and Q only</source>
            <translation>a letra %1 não está na tabela: as tabelas de verdade têm só P e Q</translation>
        </message>
        <message>
            <source>the letter %1 needs a 'letter: %1 = ...' line</source>
            <translation>a letra %1 precisa de uma linha 'letter: %1 = ...'</translation>
        </message>
        <message>
            <source>the letter %1 needs a 'negated: %1 = ...' line</source>
            <translation>a letra %1 precisa de uma linha 'negated: %1 = ...'</translation>
        </message>
        <message>
            <source>the letter E is kept for the existential quantifier (Ex): use another letter</source>
            <translation>a letra E é reservada ao quantificador existencial (Ex): use outra letra</translation>
        </message>
        <message>
            <source>the library has no phrasing for this formula; write its answers with 'answer:'</source>
            <translation>a biblioteca não tem forma para esta fórmula; escreva as respostas com 'answer:'</translation>
        </message>
        <message>
            <source>the library's core forms alone come to %1 sentences; at most %2 fit</source>
            <translation>só as formas essenciais da biblioteca já dão %1 frases; cabem no máximo %2</translation>
        </message>
        <message>
            <source>the line ends with a blank, which a source cannot write</source>
            <translation>a linha termina com espaço, o que uma fonte não consegue escrever</translation>
        </message>
        <message>
            <source>the line is not UTF-8 text</source>
            <translation>a linha não é texto UTF-8</translation>
        </message>
        <message>
            <source>the line would not come back the same from its source</source>
            <translation>a linha não voltaria igual da sua fonte</translation>
        </message>
        <message>
            <source>the note cannot hold '//': the column count is stored after the first '//'</source>
            <translation>a nota não pode ter '//': o número de colunas é guardado depois do primeiro '//'</translation>
        </message>
        <message>
            <source>the pattern gives %1 sentences; at most %2 fit</source>
            <translation>o padrão dá %1 frases; cabem no máximo %2</translation>
        </message>
        <message>
            <source>the pattern gives an empty answer</source>
            <translation>o padrão dá uma resposta vazia</translation>
        </message>
        <message>
            <source>the pattern gives more than %1 sentences; at most %2 fit</source>
            <translation>o padrão dá mais de %1 frases; cabem no máximo %2</translation>
        </message>
        <message>
            <source>the source %1 says 'bank: %2'</source>
            <translation>a fonte %1 diz 'bank: %2'</translation>
        </message>
        <message>
            <source>the source is empty: the first line must be 'bank: NAME'</source>
            <translation>a fonte está vazia: a primeira linha deve ser 'bank: NOME'</translation>
        </message>
        <message>
            <source>the stored line would be %1 bytes long; at most 255 fit</source>
            <translation>a linha guardada teria %1 bytes; cabem no máximo 255</translation>
        </message>
        <message>
            <source>the text shows the formula '%1', but 'formula:' on line %2 is '%3'</source>
            <translation>o texto mostra a fórmula '%1', mas 'formula:' na linha %2 é '%3'</translation>
        </message>
        <message>
            <source>the words given to the phrasing library: %1</source>
            <translation>as palavras dadas à biblioteca de formas: %1</translation>
        </message>
        <message>
            <source>too many '%1:' fields: at most %2</source>
            <translation>campos '%1:' demais: no máximo %2</translation>
        </message>
        <message>
            <source>unexpected blank</source>
            <translation>espaço inesperado</translation>
        </message>
        <message>
            <source>unknown bank '%1' (banks: %2)</source>
            <translation>banco desconhecido '%1' (bancos: %2)</translation>
        </message>
        <message>
            <source>unknown quantifier family '%1' (families: todo, algum, nenhum, tudo, algo, nada, por-todos)</source>
            <translation>família de quantificador desconhecida: '%1' (as famílias são todo, algum, nenhum, tudo, algo, nada, por-todos)</translation>
        </message>
        <message>
            <source>values are written with V and F only</source>
            <translation>os valores são escritos só com V e F</translation>
        </message>
        <message>
            <source>values: %1 for %2; each column has 4 rows, so %3 are needed</source>
            <translation>values: %1 para %2; cada coluna tem 4 linhas, então são precisos %3</translation>
        </message>
        <message>
            <source>values: cell %1 (column %2 '%3', row %4) is %5, but the column's formula gives %6</source>
            <translation>values: a célula %1 (coluna %2 '%3', linha %4) é %5, mas a fórmula da coluna dá %6</translation>
        </message>
        <message>
            <source>warning: exercise %1: the screen breaks a formula or a quoted phrase, before '%2'</source>
            <translation>aviso: exercício %1: a tela quebra uma fórmula ou uma frase entre aspas, antes de '%2'</translation>
        </message>
        <message>
            <source>warning: exercise %1: the text does not fit on one line of the screen (%2 lines at its font, about %3 characters fit)</source>
            <translation>aviso: exercício %1: o texto não cabe numa linha da tela (fica em %2 linhas com as letras da tela; cabem uns %3 caracteres)</translation>
        </message>
        <message>
            <source>warning: exercise %1: the text does not fit on one line of the screen once the answer log shows, after the first wrong answer (%2 lines at its font, about %3 characters fit beside the log)</source>
            <translation>aviso: exercício %1: o texto não cabe numa linha da tela quando aparecem as respostas dadas, depois da primeira resposta errada (fica em %2 linhas com as letras da tela; cabem uns %3 caracteres ao lado das respostas)</translation>
        </message>
        <message>
            <source>warning: exercise %1: the text runs past the screen's right edge</source>
            <translation>aviso: exercício %1: o texto passa da borda direita da tela</translation>
        </message>
    </context>
    <context>
        <name>dozura-admin</name>
        <message>
            <source>%1  %2 (shipped with the package)</source>
            <translation>%1  %2 (o que veio com o pacote)</translation>
        </message>
        <message>
            <source>%1  %2 (the teacher's, installed with bank install)</source>
            <translation>%1  %2 (do professor, instalado com bank install)</translation>
        </message>
        <message>
            <source>%1  none here: the program reads its shipped bank</source>
            <translation>%1  nenhum aqui: o programa lê o banco que veio com o pacote</translation>
        </message>
        <message>
            <source>warning: %1</source>
            <translation>aviso: %1</translation>
        </message>
        <message>
            <source>%1 rare form over the cap, not stored (--verbose lists it)</source>
            <translation>%1 forma rara além do limite, não guardada (--verbose a mostra)</translation>
        </message>
        <message>
            <source>%1 rare forms over the cap, not stored (--verbose lists them)</source>
            <translation>%1 formas raras além do limite, não guardadas (--verbose as lista)</translation>
        </message>
        <message>
            <source>%1 (%2 not in the usual form)</source>
            <translation>%1 (%2 fora da forma usual)</translation>
        </message>
        <message>
            <source>%1 already exists; a student's record is never overwritten</source>
            <translation>%1 já existe; o registro de um aluno nunca é sobrescrito</translation>
        </message>
        <message>
            <source>%1 and %2</source>
            <translation>%1 e %2</translation>
        </message>
        <message>
            <source>%1 attempt</source>
            <translation>%1 tentativa</translation>
        </message>
        <message>
            <source>%1 attempts</source>
            <translation>%1 tentativas</translation>
        </message>
        <message>
            <source>%1 blank disk</source>
            <translation>%1 disco em branco</translation>
        </message>
        <message>
            <source>%1 blank disks</source>
            <translation>%1 discos em branco</translation>
        </message>
        <message>
            <source>%1 has no "///" after the attempts</source>
            <translation>%1 não tem "///" depois das tentativas</translation>
        </message>
        <message>
            <source>%1 is a folder; give a file to write</source>
            <translation>%1 é uma pasta; indique um arquivo a escrever</translation>
        </message>
        <message>
            <source>%1 is not a regular file (a device, a FIFO or a socket); it is not written over</source>
            <translation>%1 não é um arquivo comum (um dispositivo, um FIFO ou um soquete); ele não é sobrescrito</translation>
        </message>
        <message>
            <source>%1 is an input; it is not written over</source>
            <translation>%1 é uma entrada; ele não é sobrescrito</translation>
        </message>
        <message>
            <source>%1 is neither "0" nor a result such as "1//3///2 min 5 s"</source>
            <translation>%1 não é "0" nem um resultado como "1//3///2 min 5 s"</translation>
        </message>
        <message>
            <source>%1 is the input %2; it is not written over</source>
            <translation>%1 é a entrada %2; ele não é sobrescrito</translation>
        </message>
        <message>
            <source>%1 line not of the program's layout, left out</source>
            <translation>%1 linha fora do formato do programa, deixada de fora</translation>
        </message>
        <message>
            <source>%1 lines not of the program's layout, left out</source>
            <translation>%1 linhas fora do formato do programa, deixadas de fora</translation>
        </message>
        <message>
            <source>%1 problem</source>
            <translation>%1 problema</translation>
        </message>
        <message>
            <source>%1 problems</source>
            <translation>%1 problemas</translation>
        </message>
        <message>
            <source>%1 student</source>
            <translation>%1 aluno</translation>
        </message>
        <message>
            <source>%1 students</source>
            <translation>%1 alunos</translation>
        </message>
        <message>
            <source>%1 time</source>
            <translation>%1 vez</translation>
        </message>
        <message>
            <source>%1 times</source>
            <translation>%1 vezes</translation>
        </message>
        <message>
            <source>%1, %2, %3</source>
            <translation>%1, %2, %3</translation>
        </message>
        <message>
            <source>%1, %2, exercise %3</source>
            <translation>%1, %2, exercício %3</translation>
        </message>
        <message>
            <source>%1, %2, exercise %3: %4</source>
            <translation>%1, %2, exercício %3: %4</translation>
        </message>
        <message>
            <source>%1: %2 (see dozura-admin %1 --help)</source>
            <translation>%1: %2 (veja dozura-admin %1 --help)</translation>
        </message>
        <message>
            <source>%1: %2 of %3 solved</source>
            <translation>%1: %2 de %3 resolvidos</translation>
        </message>
        <message>
            <source>%1: %2; listed with the reason</source>
            <translation>%1: %2; listado com o motivo</translation>
        </message>
        <message>
            <source>%1: installed</source>
            <translation>%1: instalado</translation>
        </message>
        <message>
            <source>%1: no bank of the teacher's here; the shipped one is read</source>
            <translation>%1: não há aqui banco do professor; o programa lê o que veio com o pacote</translation>
        </message>
        <message>
            <source>%1: no refused answer to add</source>
            <translation>%1: nenhuma resposta recusada a acrescentar</translation>
        </message>
        <message>
            <source>%1: no such folder</source>
            <translation>%1: a pasta não existe</translation>
        </message>
        <message>
            <source>%1: not a folder</source>
            <translation>%1: não é uma pasta</translation>
        </message>
        <message>
            <source>%1: not a picture of an earlier preview (a link, a folder or another special file); nothing written</source>
            <translation>%1: não é uma imagem de uma prévia anterior (um link, uma pasta ou outro arquivo especial); nada foi gravado</translation>
        </message>
        <message>
            <source>%1: not well formed, %2</source>
            <translation>%1: mal formado, %2</translation>
        </message>
        <message>
            <source>%1: removed</source>
            <translation>%1: removido</translation>
        </message>
        <message>
            <source>%1: removed; the program reads %2 again</source>
            <translation>%1: removido; o programa volta a ler %2</translation>
        </message>
        <message>
            <source>%1: right, every exercise checked</source>
            <translation>%1: correto, todos os exercícios conferidos</translation>
        </message>
        <message>
            <source>%1: the PDF could not be drawn</source>
            <translation>%1: o PDF não pôde ser gerado</translation>
        </message>
        <message>
            <source>%1: the attempts %2 are not a whole number of at least 1</source>
            <translation>%1: as tentativas %2 não são um número inteiro maior ou igual a 1</translation>
        </message>
        <message>
            <source>%1: the bank could not be removed (%2)</source>
            <translation>%1: o banco não pôde ser removido (%2)</translation>
        </message>
        <message>
            <source>%1: the banks cannot be written into this folder (%2)</source>
            <translation>%1: os bancos não podem ser gravados nesta pasta (%2)</translation>
        </message>
        <message>
            <source>%1: the disk could not be given to its owner (%2); no record written</source>
            <translation>%1: o disco não pôde ser dado ao seu dono (%2); nenhum registro foi gravado</translation>
        </message>
        <message>
            <source>%1: the picture could not be drawn</source>
            <translation>%1: a imagem não pôde ser gerada</translation>
        </message>
        <message>
            <source>%1: the time %2 does not read "M min S s" with S from 0 to 60</source>
            <translation>%1: o tempo %2 não está na forma "M min S s" com S de 0 a 60</translation>
        </message>
        <message>
            <source>%1: this folder belongs to root; installing banks there needs root: run 'sudo dozura-admin bank install ...'</source>
            <translation>%1: esta pasta pertence ao root; instalar bancos nela exige root: use 'sudo dozura-admin bank install ...'</translation>
        </message>
        <message>
            <source>%1: this folder belongs to root; removing a bank there needs root: run 'sudo dozura-admin bank install --remove ...'</source>
            <translation>%1: esta pasta pertence ao root; remover um banco dela exige root: use 'sudo dozura-admin bank install --remove ...'</translation>
        </message>
        <message>
            <source>%1: well formed, %2 lines, a blank disk</source>
            <translation>%1: bem formado, %2 linhas, um disco em branco</translation>
        </message>
        <message>
            <source>%1: well formed, %2 lines, the record of %3 %4, %5 of 84 solved</source>
            <translation>%1: bem formado, %2 linhas, o registro de %3 %4, %5 de 84 resolvidos</translation>
        </message>
        <message>
            <source>%1; its answers are not judged (see --banks)</source>
            <translation>%1; as suas respostas não são julgadas (veja --banks)</translation>
        </message>
        <message>
            <source>%1; its refused answers are not counted</source>
            <translation>%1; as suas respostas recusadas não são contadas</translation>
        </message>
        <message>
            <source>%1; left out</source>
            <translation>%1; deixado de fora</translation>
        </message>
        <message>
            <source>%1; the bank expects %2</source>
            <translation>%1; o banco espera %2</translation>
        </message>
        <message>
            <source>'PI' is only the first line of an indirect proof, the negation of what is to be proved; the bank expects %1</source>
            <translation>'PI' só justifica a primeira linha de uma prova indireta, a negação do que se quer provar; o banco espera %1</translation>
        </message>
        <message>
            <source>(%1 line %2): below its heading</source>
            <translation>(%1 linha %2): abaixo do seu título</translation>
        </message>
        <message>
            <source>--csv and --pdf do not go together</source>
            <translation>--csv e --pdf não podem ser usados juntos</translation>
        </message>
        <message>
            <source>--csv and --suggest do not go together</source>
            <translation>--csv e --suggest não podem ser usados juntos</translation>
        </message>
        <message>
            <source>--decimal-comma goes with --csv</source>
            <translation>--decimal-comma só vale com --csv</translation>
        </message>
        <message>
            <source>--dpi goes with --png</source>
            <translation>--dpi só vale junto com --png</translation>
        </message>
        <message>
            <source>--dpi takes a whole number from 10 to 1200</source>
            <translation>--dpi aceita um número inteiro de 10 a 1200</translation>
        </message>
        <message>
            <source>--json and --lines do not go together</source>
            <translation>--json e --lines não podem ser usados juntos</translation>
        </message>
        <message>
            <source>--list and --remove do not go together</source>
            <translation>--list e --remove não vão juntos</translation>
        </message>
        <message>
            <source>--list takes no BANK</source>
            <translation>--list não recebe BANCO</translation>
        </message>
        <message>
            <source>--module cs or --module cp is required</source>
            <translation>é preciso indicar --module cs ou --module cp</translation>
        </message>
        <message>
            <source>--module takes cs or cp, not '%1'</source>
            <translation>--module aceita cs ou cp, não '%1'</translation>
        </message>
        <message>
            <source>--owner: no user named '%1' on this machine</source>
            <translation>--owner: não há usuário chamado '%1' nesta máquina</translation>
        </message>
        <message>
            <source>--remove takes a kind of bank, one of CSTEEX, CSSEEX, CSTBEX, CSDEEX, CPTEEX, CPSEEX, CPDEEX, not '%1'</source>
            <translation>--remove recebe um tipo de banco, um de CSTEEX, CSSEEX, CSTBEX, CSDEEX, CPTEEX, CPSEEX, CPDEEX, não '%1'</translation>
        </message>
        <message>
            <source>--remove takes no BANK</source>
            <translation>--remove não recebe BANCO</translation>
        </message>
        <message>
            <source>. Points: %1 per solved exercise; the total score is out of 100.</source>
            <translation>. Pontos: %1 por exercício resolvido; a nota total vai até 100.</translation>
        </message>
        <message>
            <source>; %1</source>
            <translation>; %1</translation>
        </message>
        <message>
            <source>; %1 record could not be read</source>
            <translation>; %1 registro não pôde ser lido</translation>
        </message>
        <message>
            <source>; %1 records could not be read</source>
            <translation>; %1 registros não puderam ser lidos</translation>
        </message>
        <message>
            <source>Attempts</source>
            <translation>Tentativas</translation>
        </message>
        <message>
            <source>Cannot create file %1</source>
            <translation>Não foi possível criar o arquivo %1</translation>
        </message>
        <message>
            <source>Cannot open file %1</source>
            <translation>Não foi possível abrir o arquivo %1</translation>
        </message>
        <message>
            <source>Cannot read file %1</source>
            <translation>Não foi possível ler o arquivo %1</translation>
        </message>
        <message>
            <source>Cannot write file %1</source>
            <translation>Não foi possível gravar o arquivo %1</translation>
        </message>
        <message>
            <source>Class results</source>
            <translation>Resultados da turma</translation>
        </message>
        <message>
            <source>Commands:</source>
            <translation>Comandos:</translation>
        </message>
        <message>
            <source>Exercise</source>
            <translation>Exercício</translation>
        </message>
        <message>
            <source>Exercises</source>
            <translation>Exercícios</translation>
        </message>
        <message>
            <source>How many answers each exercise refused, as respostas.txt beside each record keeps them (truth tables keep none); dozura-admin refused lists them.</source>
            <translation>Quantas respostas cada exercício recusou, como o respostas.txt ao lado de cada registro as guarda (as tabelas-verdade não guardam nenhuma); dozura-admin refused as lista.</translation>
        </message>
        <message>
            <source>Lines for %1 from the refused answers (dozura-admin refused --suggest).</source>
            <translation>Linhas para %1 a partir das respostas recusadas (dozura-admin refused --suggest).</translation>
        </message>
        <message>
            <source>None.</source>
            <translation>Nenhuma.</translation>
        </message>
        <message>
            <source>Points</source>
            <translation>Pontos</translation>
        </message>
        <message>
            <source>Refused answers</source>
            <translation>Respostas recusadas</translation>
        </message>
        <message>
            <source>Refused answers on %1 disk</source>
            <translation>Respostas recusadas em %1 disco</translation>
        </message>
        <message>
            <source>Refused answers on %1 disks</source>
            <translation>Respostas recusadas em %1 discos</translation>
        </message>
        <message>
            <source>Remark</source>
            <translation>Observação</translation>
        </message>
        <message>
            <source>Run 'dozura-admin COMMAND --help' for a command's own options.</source>
            <translation>Use 'dozura-admin COMANDO --help' para ver as opções de cada comando.</translation>
        </message>
        <message>
            <source>Solved</source>
            <translation>Resolvidos</translation>
        </message>
        <message>
            <source>Solved: %1 of %2</source>
            <translation>Resolvidos: %1 de %2</translation>
        </message>
        <message>
            <source>Solved: how many of the %1 students solved the exercise. Attempts and time: the medians of those solves.</source>
            <translation>Resolvidos: quantos dos %1 alunos resolveram o exercício. Tentativas e tempo: as medianas dessas resoluções.</translation>
        </message>
        <message>
            <source>Student</source>
            <translation>Aluno</translation>
        </message>
        <message>
            <source>Student: %1 %2</source>
            <translation>Aluno: %1 %2</translation>
        </message>
        <message>
            <source>Student: none yet (a blank disk: line 1 is "teste")</source>
            <translation>Aluno: nenhum ainda (um disco em branco: a linha 1 é "teste")</translation>
        </message>
        <message>
            <source>Take out of its comment each answer judged right; near misses are left out.</source>
            <translation>Tire do comentário cada resposta que julgar certa; as quase iguais ficam de fora.</translation>
        </message>
        <message>
            <source>Time</source>
            <translation>Tempo</translation>
        </message>
        <message>
            <source>Total score</source>
            <translation>Nota total</translation>
        </message>
        <message>
            <source>Usage: dozura-admin COMMAND [ARGUMENTS]</source>
            <translation>Uso: dozura-admin COMANDO [ARGUMENTOS]</translation>
        </message>
        <message>
            <source>Usage: dozura-admin bank build [--verbose] SOURCE BANK
       dozura-admin bank check BANK...
       dozura-admin bank dump BANK
       dozura-admin bank preview SOURCE-OR-BANK OUTDIR
       dozura-admin bank install [--to FOLDER] BANK...
       dozura-admin bank install [--to FOLDER] --list | --remove KIND
Run 'dozura-admin bank SUBCOMMAND --help' for each one.
</source>
            <translation>Uso: dozura-admin bank build [--verbose] FONTE BANCO
      dozura-admin bank check BANCO...
      dozura-admin bank dump BANCO
      dozura-admin bank preview FONTE-OU-BANCO PASTA
      dozura-admin bank install [--to PASTA] BANCO...
      dozura-admin bank install [--to PASTA] --list | --remove TIPO
Use 'dozura-admin bank SUBCOMANDO --help' para cada um.
</translation>
        </message>
        <message>
            <source>Usage: dozura-admin bank build [--verbose] SOURCE BANK
Checks every exercise of the source (format in FORMAT.md, notation in
NOTATION.md) and writes the scrambled bank file only when all is right;
faults are listed as FILE:LINE: reason. What does not stop the build is
listed as FILE:LINE: warning: reason: text lines that do not fit on one
line of the exercise's screen, symbolization answers other than the
five-form rule's; the rare forms of the phrasing library that find no
answer line left are counted in one line.

Options:
  --verbose   list each rare form left out, at its exercise
  -h, --help  show this help

Exit status: 0 when the bank was written; 1 when the source has faults or
the bank could not be written; 2 when the arguments are wrong.
</source>
            <translation>Uso: dozura-admin bank build [--verbose] FONTE BANCO
Confere todos os exercícios da fonte (formato em FORMAT.md, notação em
NOTATION.md) e grava o arquivo do banco, embaralhado, só quando tudo está
certo; os erros aparecem como ARQUIVO:LINHA: motivo. O que não impede a
geração aparece como ARQUIVO:LINHA: aviso: motivo: as linhas de texto que não
cabem numa linha da tela do exercício, as respostas de simbolização fora da
regra das cinco formas; as formas raras da biblioteca de frases que não
acham mais linha de resposta são contadas numa linha só.

Opções:
  --verbose   lista cada forma rara deixada de fora, no seu exercício
  -h, --help  mostra esta ajuda

Código de saída: 0 quando o banco foi gravado; 1 quando a fonte tem erros ou
o banco não pôde ser gravado; 2 quando os argumentos estão errados.
</translation>
        </message>
        <message>
            <source>Usage: dozura-admin bank check BANK...
Tells whether compiled banks are well formed and pass every check of the
compiler: each bank is read back into its source and checked again, so that
a damaged or hand-copied bank is caught before it reaches the students. The
kind of bank is told by its name (CSTEEX.txt and so on).

Options:
  -h, --help  show this help

Exit status: 0 when every bank is right; 1 when some bank is not; 2 when
the arguments are wrong.
</source>
            <translation>Uso: dozura-admin bank check BANCO...
Diz se bancos já gerados estão bem formados e passam em todas as conferências
do compilador: cada banco é lido de volta como fonte e conferido de novo, de
modo que um banco danificado ou copiado à mão é descoberto antes de chegar aos
alunos. O tipo do banco é dado pelo nome (CSTEEX.txt etc.).

Opções:
  -h, --help  mostra esta ajuda

Código de saída: 0 quando todos os bancos estão certos; 1 quando algum não
está; 2 quando os argumentos estão errados.
</translation>
        </message>
        <message>
            <source>Usage: dozura-admin bank dump BANK
Prints a bank file back as a source (its kind is told by its name, e.g.
CSTEEX.txt). Building the printed source gives the same bank again.

Options:
  -h, --help  show this help

Exit status: 0 when the source was printed; 1 when the bank could not be
read or is not one this tool could have written; 2 when the arguments are
wrong.
</source>
            <translation>Uso: dozura-admin bank dump BANCO
Escreve um banco de volta como fonte (o tipo é dado pelo nome, por exemplo
CSTEEX.txt). Gerar o banco da fonte escrita dá de novo o mesmo banco.

Opções:
  -h, --help  mostra esta ajuda

Código de saída: 0 quando a fonte foi escrita; 1 quando o banco não pôde ser
lido ou não é um que esta ferramenta poderia ter gravado; 2 quando os
argumentos estão errados.
</translation>
        </message>
        <message>
            <source>Usage: dozura-admin bank install [--to FOLDER] BANK...
       dozura-admin bank install [--to FOLDER] --list | --remove KIND
Checks each bank as 'bank check' does and, only when every one is right,
puts them all into the folders of the teacher's banks of the installed
programs, /var/lib/dozura-a/banks and /var/lib/dozura-c/banks, or none of
them when one cannot be written. The programs read a bank there before the
one their package ships in /usr/share/dozura-a and /usr/share/dozura-c; no
package owns those folders, so an upgrade or a reinstall keeps the
teacher's banks. They belong to root: run it with sudo. The students'
solved marks follow the exercise's number: a student who solved the old
exercise N sees the new one as solved.

Options:
  --to FOLDER    install into, list or remove from this folder only
  --list         show which bank of each kind each program reads: the
                 teacher's or the shipped one
  --remove KIND  take the teacher's bank of this kind away (CSTEEX and so
                 on), so that the program reads the shipped one again
  -h, --help     show this help

Exit status: 0 when every bank was installed (or listed, or removed); 1
when a bank is not right or could not be written (nothing is installed
then); 2 when the arguments are wrong.
</source>
            <translation>Uso: dozura-admin bank install [--to PASTA] BANCO...
       dozura-admin bank install [--to PASTA] --list | --remove TIPO
Confere cada banco como 'bank check' e, só quando todos estão certos, põe
todos nas pastas dos bancos do professor dos programas instalados,
/var/lib/dozura-a/banks e /var/lib/dozura-c/banks, ou nenhum quando um deles
não pode ser gravado. Os programas leem um banco dali antes do que o pacote
traz em /usr/share/dozura-a e /usr/share/dozura-c; nenhum pacote é dono
dessas pastas, por isso uma atualização ou reinstalação mantém os bancos do
professor. Elas pertencem ao root: use sudo. As marcas de resolvido dos
alunos seguem o número do exercício: um aluno que resolveu o antigo
exercício N vê o novo como resolvido.

Opções:
  --to PASTA     instala, lista ou remove só nesta pasta
  --list         mostra qual banco de cada tipo cada programa lê: o do
                 professor ou o que veio com o pacote
  --remove TIPO  tira o banco do professor desse tipo (CSTEEX e os demais),
                 para que o programa volte a ler o que veio com o pacote
  -h, --help     mostra esta ajuda

Código de saída: 0 quando todos os bancos foram instalados (ou listados, ou
removidos); 1 quando um banco não está certo ou não pôde ser gravado (nada é
instalado então); 2 quando os argumentos estão errados.
</translation>
        </message>
        <message>
            <source>Usage: dozura-admin bank preview SOURCE-OR-BANK OUTDIR
Draws every exercise of a bank source (.src) or bank (.txt) as the student
sees it, with the program's own screens, one picture each in OUTDIR
(exercise-01.png and so on). Warns, as FILE:LINE: warning, where a text
line does not fit on one line of its screen, or where a formula or a
quoted phrase would be broken.

Options:
  -h, --help  show this help

Exit status: 0 when the pictures were drawn; 1 when the bank has faults or
a picture could not be written; 2 when the arguments are wrong.
</source>
            <translation>Uso: dozura-admin bank preview FONTE-OU-BANCO PASTA
Desenha cada exercício de uma fonte (.src) ou de um banco (.txt) como o aluno
o vê, com as próprias telas do programa, uma imagem por exercício na PASTA
(exercise-01.png etc.). Avisa, como ARQUIVO:LINHA: aviso, onde uma linha de
texto não cabe numa linha da tela, ou onde uma fórmula ou uma frase entre
aspas seria quebrada.

Opções:
  -h, --help  mostra esta ajuda

Código de saída: 0 quando as imagens foram desenhadas; 1 quando o banco tem
erros ou uma imagem não pôde ser gravada; 2 quando os argumentos estão
errados.
</translation>
        </message>
        <message>
            <source>Usage: dozura-admin class [--csv | --pdf OUT] [--decimal-comma] [--exercises] RECORD...
Lists a class: one row per student with the solved exercises and the points
of each module and the total score, computed exactly as the performance
reports compute them (1.19 points per solved exercise, "100" when all 84
are solved). Each RECORD is a record file or a folder holding id.txt (the
root of a student disk). Students are sorted by surname, then first name;
blank disks follow them. A RECORD that cannot be read is listed last with
the reason, and named on standard error.

Options:
  --csv            write CSV to standard output (the default), UTF-8, with a
                   header row
  --pdf OUT        write printable US Letter pages to the PDF file OUT
                   instead; OUT is written whole or not at all,
                   and never over a RECORD
  --decimal-comma  write the points with a decimal comma, as the program
                   shows them under Brazilian Portuguese settings, and
                   separate the CSV fields with ';'. Without it the points
                   have a full stop and the fields are separated by ','.
  --exercises      add the class's view of each of the 84 exercises: how
                   many students solved it (blank disks left out), and
                   the median attempts and the median time of those solves
                   (the mean of the two middle values for an even number of
                   solves; the median time in whole seconds, halves rounded
                   up); and how many answers each exercise refused, as
                   respostas.txt beside each record keeps them (a column of
                   the CSV, empty for truth tables, which keep none; a table
                   of its own in the PDF)
  -h, --help       show this help

Exit status: 0 when the list was written, also when it names records that
cannot be read; 1 when it could not be written; 2 when the arguments are
wrong.
</source>
            <translation>Uso: dozura-admin class [--csv | --pdf SAÍDA] [--decimal-comma] [--exercises] REGISTRO...
Lista uma turma: uma linha por aluno com os exercícios resolvidos e os pontos
de cada módulo e a nota total, calculados exatamente como os relatórios de
desempenho os calculam (1,19 ponto por exercício resolvido, "100" quando
todos os 84 estão resolvidos). Cada REGISTRO é um arquivo de registro ou uma
pasta que contém id.txt (a raiz de um disco de aluno). Os alunos vêm em ordem
de sobrenome e depois de nome; os discos em branco vêm depois deles. Um
REGISTRO que não pode ser lido vem por último, com o motivo, e é indicado na
saída de erro.

Opções:
  --csv            grava CSV na saída padrão (o padrão), em UTF-8, com uma
                   linha de cabeçalho
  --pdf SAÍDA      grava, em vez disso, páginas para impressão em papel
                   Carta no arquivo PDF SAÍDA; SAÍDA é gravado inteiro ou
                   não é gravado, e nunca por cima de um REGISTRO
  --decimal-comma  grava os pontos com vírgula decimal, como o programa os
                   mostra nas configurações do português do Brasil, e separa
                   os campos do CSV com ';'. Sem ela, os pontos têm ponto
                   decimal e os campos são separados por ','.
  --exercises      acrescenta a visão da turma sobre cada um dos 84
                   exercícios: quantos alunos o resolveram (sem contar os
                   discos em branco), e a mediana das tentativas e a mediana
                   do tempo dessas resoluções (a média dos dois valores do
                   meio quando o número de resoluções é par; a mediana do
                   tempo em segundos inteiros, com as metades arredondadas
                   para cima); e quantas respostas cada exercício recusou,
                   como o respostas.txt ao lado de cada registro as guarda
                   (uma coluna do CSV, vazia para as tabelas, que não guardam
                   nenhuma; uma tabela própria no PDF)
  -h, --help       mostra esta ajuda

Código de saída: 0 quando a lista foi gravada, também quando ela indica
registros que não podem ser lidos; 1 quando não pôde ser gravada; 2 quando os
argumentos estão errados.
</translation>
        </message>
        <message>
            <source>Usage: dozura-admin new-disk [--owner USER] FOLDER...
Prepares blank student disks: writes the record of a blank disk, id.txt, into
each FOLDER (the root of a mounted student disk, or a folder that stands for
one). The student registers on the first start of the program.

A folder that already holds an id.txt is refused and left as it is: a
student's record is never overwritten. The other folders are prepared all
the same. A record is either written whole or not at all.

The record belongs to whoever runs the command; run with sudo, to the user
who ran sudo, not to root. A disk prepared for one student is given to that
student with --owner: the student's program replaces the record in the
folder, so both become the student's.

Options:
  --owner USER  give each FOLDER and its record to the user USER (a name or
                a number), with the user's group; needs root
  -h, --help    show this help

Exit status: 0 when every disk was prepared; 1 when some folder was refused
or could not be written; 2 when the arguments are wrong.
</source>
            <translation>Uso: dozura-admin new-disk [--owner USUÁRIO] PASTA...
Prepara discos de aluno em branco: grava o registro de um disco em branco,
id.txt, em cada PASTA (a raiz de um disco de aluno montado, ou uma pasta que
faz as vezes de um). O aluno se cadastra na primeira vez que abre o programa.

Uma pasta que já contém um id.txt é recusada e fica como está: o registro de
um aluno nunca é sobrescrito. As demais pastas são preparadas assim mesmo. Um
registro é gravado inteiro ou não é gravado.

O registro pertence a quem executa o comando; com sudo, ao usuário que
executou o sudo, não ao root. Um disco preparado para um aluno é dado a esse
aluno com --owner: o programa do aluno substitui o registro na pasta, por
isso os dois passam a ser do aluno.

Opções:
  --owner USUÁRIO  dá cada PASTA e o seu registro ao usuário USUÁRIO (um nome
                   ou um número), com o grupo do usuário; precisa de root
  -h, --help       mostra esta ajuda

Código de saída: 0 quando todos os discos foram preparados; 1 quando alguma
pasta foi recusada ou não pôde ser gravada; 2 quando os argumentos estão
errados.
</translation>
        </message>
        <message>
            <source>Usage: dozura-admin refused [--csv] [--decimal-comma] [--banks FOLDER] [--suggest SOURCE] RECORD-OR-FOLDER...
Lists the answers the program refused on the disks of a class, which it
keeps in respostas.txt beside each id.txt. Each operand is a student disk's
root (a folder holding id.txt and respostas.txt), a record file, or a
respostas.txt itself. For each exercise the answers come most common first:
how many students typed each (two disks of one student count once) and how
many times. Each answer is judged against the bank the class used, with the
bank compiler's own logic:
  symbolization  equivalent to an accepted answer (truth tables; predicate
                 calculus: every interpretation on 1 to 3 elements), not
                 equivalent, or not in the notation
  proof line     a valid line (it follows by the cited rule from the cited
                 lines: the given ones and the bank's lines before it), an
                 invalid line, or not in the notation
  translation    a near miss (an accepted line but for blanks, letter case,
                 accents or the final full stop), or for the teacher
An answer the bank accepts as it is now is marked so.

Options:
  --csv             write CSV to standard output instead of the table, UTF-8,
                    with a header row, as class writes it
  --decimal-comma   separate the CSV fields with ';' (as class does for
                    spreadsheets under Brazilian Portuguese settings)
  --banks FOLDER    the folder of the class's bank files (CSTEEX.txt...);
                    unless given, the banks the installed program reads
                    (the teacher's installed ones before the shipped
                    ones), or the working directory's when none is
                    installed
  --suggest SOURCE  print instead, for the bank source SOURCE (CSSEEX.src...),
                    the lines to add below each exercise's heading to accept
                    the answers judged right, each offered only when the
                    source compiles with it; the source's own exercises
                    judge the answers of its bank; an answer left out is
                    named with the reason the build would refuse it, and
                    where a symbolization already keeps five answers, the
                    one the five-form rule gives up is named and the new
                    one offered in its place
  -h, --help        show this help

Exit status: 0 when the list was written, also when some disks could not be
read (they are named on standard error); 1 when it could not be written or
SOURCE cannot be read or compiled; 2 when the arguments are wrong.
</source>
            <translation>Uso: dozura-admin refused [--csv] [--decimal-comma] [--banks PASTA] [--suggest FONTE] REGISTRO-OU-PASTA...
Lista as respostas que o programa recusou nos discos de uma turma, que ele
guarda em respostas.txt ao lado de cada id.txt. Cada operando é a raiz do
disco de um aluno (uma pasta com id.txt e respostas.txt), um arquivo de
registro ou o próprio respostas.txt. Em cada exercício as respostas vêm das
mais comuns para as menos comuns: quantos alunos digitaram cada uma (dois
discos do mesmo aluno contam uma vez) e quantas vezes. Cada resposta é
julgada pelo banco que a turma usou, com a lógica do próprio compilador de
bancos:
  simbolização   equivalente a uma resposta aceita (tabelas de verdade; no
                 Cálculo de Predicados, todas as interpretações em domínios
                 de 1 a 3 elementos), não equivalente, ou fora da notação
  linha de prova uma linha válida (decorre, pela regra citada, das linhas
                 citadas: as dadas e as linhas do banco antes dela), uma
                 linha inválida, ou fora da notação
  tradução       quase igual (uma frase aceita, a não ser por espaços,
                 maiúsculas e minúsculas, acentos ou o ponto final), ou para
                 o professor
Uma resposta que o banco aceita como ele está agora é marcada assim.

Opções:
  --csv             escreve CSV na saída padrão em vez da tabela, UTF-8, com
                    uma linha de cabeçalho, como class escreve
  --decimal-comma   separa os campos do CSV com ';' (como class faz para
                    planilhas com as configurações do português do Brasil)
  --banks PASTA     a pasta dos arquivos de banco da turma (CSTEEX.txt...);
                    quando não for dada, os bancos que o programa instalado
                    lê (os instalados pelo professor antes dos que vieram
                    com o pacote), ou os da pasta de trabalho quando não há
                    programa instalado
  --suggest FONTE   escreve em vez disso, para a fonte de banco FONTE
                    (CSSEEX.src...), as linhas a acrescentar abaixo do título
                    de cada exercício para aceitar as respostas julgadas
                    certas, cada uma oferecida só quando a fonte compila com
                    ela; os próprios exercícios da fonte julgam as respostas
                    do seu banco; uma resposta deixada de fora vem com a
                    razão pela qual a compilação a recusaria e, onde uma
                    simbolização já guarda cinco respostas, a que a regra
                    das cinco formas abandona é nomeada e a nova é oferecida
                    no lugar dela
  -h, --help        mostra esta ajuda

Código de saída: 0 quando a lista foi escrita, também quando alguns discos
não puderam ser lidos (eles são nomeados na saída de erros); 1 quando ela
não pôde ser escrita ou a FONTE não pode ser lida ou compilada; 2 quando os
argumentos estão errados.
</translation>
        </message>
        <message>
            <source>Usage: dozura-admin report --module cs|cp [--png [--dpi N]] [--decimal-comma] RECORD OUT
Writes a student's performance report, the one-page report the program
prints, as the PDF file OUT: the module cs (Calculo Sentencial) or cp (Calculo
de Predicados), for RECORD, a record file or a folder holding id.txt (the root
of a student disk). OUT is written whole or not at all, and never over
RECORD.

Options:
  --module M       cs or cp (required)
  --png            write OUT as a PNG picture of the page instead
  --dpi N          resolution of the picture, 10 to 1200 (150 unless given)
  --decimal-comma  points with a decimal comma; otherwise the decimal
                   separator of the regional settings, as the program uses
  -h, --help       show this help

Exit status: 0 when the report was written; 1 when the record could not be
read or OUT could not be written; 2 when the arguments are wrong.
</source>
            <translation>Uso: dozura-admin report --module cs|cp [--png [--dpi N]] [--decimal-comma] REGISTRO SAÍDA
Grava o relatório de desempenho de um aluno, o relatório de uma página que o
programa imprime, no arquivo PDF SAÍDA: o módulo cs (Cálculo Sentencial) ou
cp (Cálculo de Predicados), para REGISTRO, um arquivo de registro ou uma pasta
que contém id.txt (a raiz de um disco de aluno). SAÍDA é gravado inteiro ou
não é gravado, e nunca por cima de REGISTRO.

Opções:
  --module M       cs ou cp (obrigatório)
  --png            grava SAÍDA como uma imagem PNG da página
  --dpi N          resolução da imagem, de 10 a 1200 (150 se não for dada)
  --decimal-comma  pontos com vírgula decimal; sem ela, o separador decimal
                   das configurações regionais, como o programa faz
  -h, --help       mostra esta ajuda

Código de saída: 0 quando o relatório foi gravado; 1 quando o registro não
pôde ser lido ou SAÍDA não pôde ser gravado; 2 quando os argumentos estão
errados.
</translation>
        </message>
        <message>
            <source>Usage: dozura-admin show [--json | --lines] RECORD
Shows a student record: the student and, for each module and exercise type,
the solved exercises with their attempts and time. RECORD is a record file
or a folder holding id.txt (the root of a student disk). The output is
UTF-8; the record itself is Windows-1252.

Options:
  --json      the same as JSON
  --lines     the decoded lines of the record as they are, numbered from 0
  -h, --help  show this help

A record that is not well formed is shown as the program reads it, with a
warning; 'dozura-admin verify' tells what is wrong with it.

Exit status: 0 when the record was shown; 1 when it could not be read; 2
when the arguments are wrong.
</source>
            <translation>Uso: dozura-admin show [--json | --lines] REGISTRO
Mostra o registro de um aluno: o aluno e, para cada módulo e tipo de
exercício, os exercícios resolvidos com suas tentativas e seu tempo. REGISTRO
é um arquivo de registro ou uma pasta que contém id.txt (a raiz de um disco de
aluno). A saída é UTF-8; o registro em si é Windows-1252.

Opções:
  --json      o mesmo em JSON
  --lines     as linhas decodificadas do registro, tal como estão, numeradas
              a partir de 0
  -h, --help  mostra esta ajuda

Um registro mal formado é mostrado como o programa o lê, com um aviso;
'dozura-admin verify' diz o que há de errado nele.

Código de saída: 0 quando o registro foi mostrado; 1 quando não pôde ser
lido; 2 quando os argumentos estão errados.
</translation>
        </message>
        <message>
            <source>Usage: dozura-admin verify RECORD...
Tells whether each RECORD (a record file or a folder holding id.txt) is well
formed, and what is wrong with it otherwise. A well-formed record has at
least 97 lines (0 to 96); each of its 84 exercise slots, lines 13 to 96,
holds "0" or a result such as "1//3///2 min 5 s" (attempts of at least 1,
seconds from 0 to 60); and every line can be stored: at most 255
characters, none of them a control character.

Options:
  -h, --help  show this help

Exit status: 0 when every RECORD is well formed; 1 when some RECORD is not
or cannot be read; 2 when the arguments are wrong.
</source>
            <translation>Uso: dozura-admin verify REGISTRO...
Diz se cada REGISTRO (um arquivo de registro ou uma pasta que contém id.txt)
está bem formado e, se não estiver, o que há de errado nele. Um registro bem
formado tem pelo menos 97 linhas (de 0 a 96); cada uma das suas 84 posições
de exercício, as linhas 13 a 96, guarda "0" ou um resultado como
"1//3///2 min 5 s" (tentativas de pelo menos 1, segundos de 0 a 60); e toda
linha pode ser gravada: no máximo 255 caracteres, nenhum deles um caractere
de controle.

Opções:
  -h, --help  mostra esta ajuda

Código de saída: 0 quando todos os REGISTROS estão bem formados; 1 quando
algum REGISTRO não está ou não pode ser lido; 2 quando os argumentos estão
errados.
</translation>
        </message>
        <message>
            <source>a class's counts, points and total scores as CSV or PDF</source>
            <translation>as contagens, os pontos e as notas de uma turma, em CSV ou PDF</translation>
        </message>
        <message>
            <source>a record's student and solved exercises with attempts and time</source>
            <translation>o aluno de um registro e os exercícios resolvidos, com tentativas e tempo</translation>
        </message>
        <message>
            <source>a student's performance report, the page the program prints, as PDF (or PNG)</source>
            <translation>o relatório de desempenho de um aluno, a página que o programa imprime, em PDF (ou PNG)</translation>
        </message>
        <message>
            <source>accents</source>
            <translation>por acentos</translation>
        </message>
        <message>
            <source>accepted</source>
            <translation>aceita</translation>
        </message>
        <message>
            <source>accepted now</source>
            <translation>aceita agora</translation>
        </message>
        <message>
            <source>answer</source>
            <translation>resposta</translation>
        </message>
        <message>
            <source>bank build|check|dump|preview|install ...</source>
            <translation>bank build|check|dump|preview|install ...</translation>
        </message>
        <message>
            <source>blank disk, not registered</source>
            <translation>disco em branco, sem aluno cadastrado</translation>
        </message>
        <message>
            <source>blanks</source>
            <translation>por espaços</translation>
        </message>
        <message>
            <source>build an exercise bank from its checked source, check, print, preview or install banks</source>
            <translation>gera um banco de exercícios a partir da fonte conferida; confere, mostra, visualiza ou instala bancos</translation>
        </message>
        <message>
            <source>cannot be read: %1</source>
            <translation>não pôde ser lido: %1</translation>
        </message>
        <message>
            <source>class [--csv | --pdf OUT] [--decimal-comma] [--exercises] RECORD...</source>
            <translation>class [--csv | --pdf SAÍDA] [--decimal-comma] [--exercises] REGISTRO...</translation>
        </message>
        <message>
            <source>dozura-admin class, page %1</source>
            <translation>dozura-admin class, página %1</translation>
        </message>
        <message>
            <source>dozura-admin: %1 of %2 disks read</source>
            <translation>dozura-admin: %1 de %2 discos lidos</translation>
        </message>
        <message>
            <source>equivalent</source>
            <translation>equivalente</translation>
        </message>
        <message>
            <source>exercise</source>
            <translation>exercicio</translation>
        </message>
        <message>
            <source>first_date</source>
            <translation>primeira_data</translation>
        </message>
        <message>
            <source>first_name</source>
            <translation>nome</translation>
        </message>
        <message>
            <source>follows by %1; the bank expects %2</source>
            <translation>decorre por %1; o banco espera %2</translation>
        </message>
        <message>
            <source>for the teacher</source>
            <translation>para o professor</translation>
        </message>
        <message>
            <source>for-the-teacher</source>
            <translation>para-o-professor</translation>
        </message>
        <message>
            <source>formula: %1</source>
            <translation>fórmula: %1</translation>
        </message>
        <message>
            <source>give one RECORD and one OUT file</source>
            <translation>indique um REGISTRO e um arquivo SAÍDA</translation>
        </message>
        <message>
            <source>id.txt is a folder, not a record</source>
            <translation>id.txt é uma pasta, não um registro</translation>
        </message>
        <message>
            <source>invalid line</source>
            <translation>linha inválida</translation>
        </message>
        <message>
            <source>invalid-step</source>
            <translation>linha-invalida</translation>
        </message>
        <message>
            <source>judgement</source>
            <translation>julgamento</translation>
        </message>
        <message>
            <source>justification</source>
            <translation>justificativa</translation>
        </message>
        <message>
            <source>justification: %1</source>
            <translation>justificativa: %1</translation>
        </message>
        <message>
            <source>last_date</source>
            <translation>ultima_data</translation>
        </message>
        <message>
            <source>letter case</source>
            <translation>por maiúsculas e minúsculas</translation>
        </message>
        <message>
            <source>line</source>
            <translation>linha</translation>
        </message>
        <message>
            <source>line %1 also follows as %2; a proof bank keeps one line for each step</source>
            <translation>a linha %1 também decorre como %2; um banco de demonstrações guarda uma linha para cada etapa</translation>
        </message>
        <message>
            <source>line %1 is not a line the student writes</source>
            <translation>a linha %1 não é uma linha que o aluno escreve</translation>
        </message>
        <message>
            <source>line %1: %2</source>
            <translation>linha %1: %2</translation>
        </message>
        <message>
            <source>median_attempts</source>
            <translation>mediana_tentativas</translation>
        </message>
        <message>
            <source>median_seconds</source>
            <translation>mediana_segundos</translation>
        </message>
        <message>
            <source>median_time</source>
            <translation>mediana_tempo</translation>
        </message>
        <message>
            <source>module</source>
            <translation>modulo</translation>
        </message>
        <message>
            <source>near miss</source>
            <translation>quase igual</translation>
        </message>
        <message>
            <source>near-miss</source>
            <translation>quase-igual</translation>
        </message>
        <message>
            <source>new-disk [--owner USER] FOLDER...</source>
            <translation>new-disk [--owner USUÁRIO] PASTA...</translation>
        </message>
        <message>
            <source>no FOLDER given</source>
            <translation>nenhuma PASTA indicada</translation>
        </message>
        <message>
            <source>no RECORD given</source>
            <translation>nenhum REGISTRO indicado</translation>
        </message>
        <message>
            <source>no RECORD-OR-FOLDER given</source>
            <translation>nenhum REGISTRO-OU-PASTA foi dado</translation>
        </message>
        <message>
            <source>no bank</source>
            <translation>sem banco</translation>
        </message>
        <message>
            <source>no program found beside this tool (no dozura-a.exe or dozura-c.exe in its folder): name the folder with --to FOLDER</source>
            <translation>nenhum programa encontrado ao lado desta ferramenta (não há dozura-a.exe nem dozura-c.exe na pasta dela): indique a pasta com --to PASTA</translation>
        </message>
        <message>
            <source>Usage: dozura-admin bank install [--to FOLDER] BANK...
       dozura-admin bank install [--to FOLDER] --list | --remove KIND
Checks each bank as 'bank check' does and, only when every one is right,
puts them all into the folder of the teacher's banks, banks in the
laboratory's folder (the folder of the programs and of this tool), or none
of them when one cannot be written. The programs read a bank there before
the one shipped beside them, which stays as it was. The students' solved
marks follow the exercise's number: a student who solved the old exercise
N sees the new one as solved.

Options:
  --to FOLDER    install into, list or remove from this folder only
  --list         show which bank of each kind each program reads: the
                 teacher's or the shipped one
  --remove KIND  take the teacher's bank of this kind away (CSTEEX and so
                 on), so that the program reads the shipped one again
  -h, --help     show this help

Exit status: 0 when every bank was installed (or listed, or removed); 1
when a bank is not right or could not be written (nothing is installed
then); 2 when the arguments are wrong.
</source>
            <translation>Uso: dozura-admin bank install [--to PASTA] BANCO...
       dozura-admin bank install [--to PASTA] --list | --remove TIPO
Confere cada banco como 'bank check' e, só quando todos estão certos, põe
todos na pasta dos bancos do professor, banks, dentro da pasta do
laboratório (a pasta dos programas e desta ferramenta), ou nenhum quando um
deles não pode ser gravado. Os programas leem um banco dali antes do que
veio ao lado deles, que fica como estava. As marcas de resolvido dos alunos
seguem o número do exercício: um aluno que resolveu o antigo exercício N vê
o novo como resolvido.

Opções:
  --to PASTA     instala, lista ou remove só nesta pasta
  --list         mostra qual banco de cada tipo cada programa lê: o do
                 professor ou o que veio com o pacote
  --remove TIPO  tira o banco do professor desse tipo (CSTEEX e os demais),
                 para que o programa volte a ler o que veio com o pacote
  -h, --help     mostra esta ajuda

Código de saída: 0 quando todos os bancos foram instalados (ou listados, ou
removidos); 1 quando um banco não está certo ou não pôde ser gravado (nada é
instalado então); 2 quando os argumentos estão errados.
</translation>
        </message>
        <message>
            <source>no installed program found (no /usr/share/dozura-a or /usr/share/dozura-c): name the folder with --to FOLDER</source>
            <translation>nenhum programa instalado encontrado (não há /usr/share/dozura-a nem /usr/share/dozura-c): indique a pasta com --to PASTA</translation>
        </message>
        <message>
            <source>no room for it: the exercise keeps 5 answers</source>
            <translation>não cabe: o exercício já guarda 5 respostas</translation>
        </message>
        <message>
            <source>no room for it: the exercise keeps 5 answers; the five-form rule takes it before '%1' (line %2), which it would give up</source>
            <translation>não cabe: o exercício já guarda 5 respostas; a regra das cinco formas a põe antes de '%1' (linha %2), que ela deixaria de fora</translation>
        </message>
        <message>
            <source>no room for it: the exercise keeps 5 answers, which the five-form rule takes before it; the one it would give up first is '%1' (line %2)</source>
            <translation>não cabe: o exercício já guarda 5 respostas, que a regra das cinco formas põe antes dela; a primeira que a regra deixaria de fora é '%1' (linha %2)</translation>
        </message>
        <message>
            <source>to store it, put this line in place of line %1:</source>
            <translation>para guardá-la, ponha esta linha no lugar da linha %1:</translation>
        </message>
        <message>
            <source>left out, the build would refuse it in place of line %1: %2</source>
            <translation>deixada de fora, a geração a recusaria no lugar da linha %1: %2</translation>
        </message>
        <message>
            <source>left out, the build would refuse it: %1</source>
            <translation>deixada de fora, a geração a recusaria: %1</translation>
        </message>
        <message>
            <source>left out: '%1'; the build would refuse it: %2</source>
            <translation>deixada de fora: '%1'; a geração a recusaria: %2</translation>
        </message>
        <message>
            <source>no such file or folder</source>
            <translation>o arquivo ou a pasta não existe</translation>
        </message>
        <message>
            <source>no-bank</source>
            <translation>sem-banco</translation>
        </message>
        <message>
            <source>not a regular file</source>
            <translation>não é um arquivo comum</translation>
        </message>
        <message>
            <source>not equivalent</source>
            <translation>não equivalente</translation>
        </message>
        <message>
            <source>not in the notation</source>
            <translation>fora da notação</translation>
        </message>
        <message>
            <source>not judged</source>
            <translation>não julgada</translation>
        </message>
        <message>
            <source>not well formed, %1 (see dozura-admin verify)</source>
            <translation>mal formado, %1 (veja dozura-admin verify)</translation>
        </message>
        <message>
            <source>not-equivalent</source>
            <translation>nao-equivalente</translation>
        </message>
        <message>
            <source>note</source>
            <translation>observacao</translation>
        </message>
        <message>
            <source>nothing installed</source>
            <translation>nada foi instalado</translation>
        </message>
        <message>
            <source>nothing installed: a bank is not right</source>
            <translation>nada foi instalado: um banco não está correto</translation>
        </message>
        <message>
            <source>of %1, but for %2</source>
            <translation>a %1, a não ser %2</translation>
        </message>
        <message>
            <source>one RECORD at a time</source>
            <translation>um REGISTRO por vez</translation>
        </message>
        <message>
            <source>only the given lines are premises; the bank expects %1</source>
            <translation>só as linhas dadas são premissas; o banco espera %1</translation>
        </message>
        <message>
            <source>option '--%1' given twice</source>
            <translation>a opção '--%1' foi dada duas vezes</translation>
        </message>
        <message>
            <source>option '--%1' needs a value</source>
            <translation>a opção '--%1' precisa de um valor</translation>
        </message>
        <message>
            <source>option '--%1' takes no value</source>
            <translation>a opção '--%1' não aceita valor</translation>
        </message>
        <message>
            <source>predicate_points</source>
            <translation>predicados_pontos</translation>
        </message>
        <message>
            <source>predicate_solved</source>
            <translation>predicados_resolvidos</translation>
        </message>
        <message>
            <source>prepare blank student disks (writes a fresh id.txt)</source>
            <translation>prepara discos de aluno em branco (grava um id.txt novo)</translation>
        </message>
        <message>
            <source>record</source>
            <translation>registro</translation>
        </message>
        <message>
            <source>record_line</source>
            <translation>linha_do_registro</translation>
        </message>
        <message>
            <source>refused [--csv [--decimal-comma] | --suggest SOURCE] [--banks FOLDER] RECORD-OR-FOLDER...</source>
            <translation>refused [--csv [--decimal-comma] | --suggest FONTE] [--banks PASTA] REGISTRO-OU-PASTA...</translation>
        </message>
        <message>
            <source>refused_answers</source>
            <translation>respostas_recusadas</translation>
        </message>
        <message>
            <source>remark</source>
            <translation>observacao</translation>
        </message>
        <message>
            <source>report --module cs|cp [--png] [--decimal-comma] RECORD OUT</source>
            <translation>report --module cs|cp [--png] [--decimal-comma] REGISTRO SAÍDA</translation>
        </message>
        <message>
            <source>sentential_points</source>
            <translation>sentencial_pontos</translation>
        </message>
        <message>
            <source>sentential_solved</source>
            <translation>sentencial_resolvidos</translation>
        </message>
        <message>
            <source>show [--json | --lines] RECORD</source>
            <translation>show [--json | --lines] REGISTRO</translation>
        </message>
        <message>
            <source>solved_by</source>
            <translation>resolvido_por</translation>
        </message>
        <message>
            <source>standard output could not be written</source>
            <translation>a saída padrão não pôde ser escrita</translation>
        </message>
        <message>
            <source>standard output could not be written (%1)</source>
            <translation>a saída padrão não pôde ser escrita (%1)</translation>
        </message>
        <message>
            <source>students</source>
            <translation>alunos</translation>
        </message>
        <message>
            <source>surname</source>
            <translation>sobrenome</translation>
        </message>
        <message>
            <source>tell whether records are well formed, and what is wrong otherwise</source>
            <translation>diz se os registros estão bem formados e, se não, o que está errado</translation>
        </message>
        <message>
            <source>the PDF could not be drawn</source>
            <translation>o PDF não pôde ser gerado</translation>
        </message>
        <message>
            <source>the answers refused on a class's disks, judged, as a table, CSV or lines to add to a bank source</source>
            <translation>as respostas recusadas nos discos de uma turma, julgadas, como tabela, CSV ou linhas a acrescentar à fonte de um banco</translation>
        </message>
        <message>
            <source>the assumption of the indirect proof; the bank expects %1</source>
            <translation>a suposição da prova indireta; o banco espera %1</translation>
        </message>
        <message>
            <source>the bank accepts it now</source>
            <translation>o banco a aceita agora</translation>
        </message>
        <message>
            <source>the bank has no answer to compare with</source>
            <translation>o banco não tem resposta com que comparar</translation>
        </message>
        <message>
            <source>the checker cannot handle this answer</source>
            <translation>o verificador não consegue tratar esta resposta</translation>
        </message>
        <message>
            <source>the bank has no exercise %1</source>
            <translation>o banco não tem o exercício %1</translation>
        </message>
        <message>
            <source>the bank's proof cannot be read up to this line</source>
            <translation>a demonstração do banco não pode ser lida até esta linha</translation>
        </message>
        <message>
            <source>the file holds a NUL byte at offset %1; everything after it is lost to the program</source>
            <translation>o arquivo tem um byte NUL na posição %1; tudo o que vem depois dele se perde para o programa</translation>
        </message>
        <message>
            <source>the final full stop</source>
            <translation>pelo ponto final</translation>
        </message>
        <message>
            <source>the folder could not be made</source>
            <translation>a pasta não pôde ser criada</translation>
        </message>
        <message>
            <source>the folder could not be made (%1)</source>
            <translation>a pasta não pôde ser criada (%1)</translation>
        </message>
        <message>
            <source>the folder holds no id.txt</source>
            <translation>a pasta não contém id.txt</translation>
        </message>
        <message>
            <source>the kind of bank is told by its name, one of CSTEEX.txt, CSSEEX.txt, CSTBEX.txt, CSDEEX.txt, CPTEEX.txt, CPSEEX.txt, CPDEEX.txt</source>
            <translation>o tipo do banco é dado pelo nome, um de CSTEEX.txt, CSSEEX.txt, CSTBEX.txt, CSDEEX.txt, CPTEEX.txt, CPSEEX.txt, CPDEEX.txt</translation>
        </message>
        <message>
            <source>the line cannot be stored</source>
            <translation>a linha não pode ser gravada</translation>
        </message>
        <message>
            <source>the line character %1 is the byte %2, which is no printable Windows-1252 character</source>
            <translation>o caractere %1 da linha é o byte %2, que não é um caractere imprimível do Windows-1252</translation>
        </message>
        <message>
            <source>the line has %1 characters; a line holds at most 255</source>
            <translation>a linha tem %1 caracteres; uma linha comporta no máximo 255</translation>
        </message>
        <message>
            <source>the picture could not be drawn</source>
            <translation>a imagem não pôde ser desenhada</translation>
        </message>
        <message>
            <source>the picture could not be written</source>
            <translation>a imagem não pôde ser gravada</translation>
        </message>
        <message>
            <source>the picture could not be written: %1</source>
            <translation>a imagem não pôde ser gravada: %1</translation>
        </message>
        <message>
            <source>the program's window did not open the exercises</source>
            <translation>a janela do programa não abriu os exercícios</translation>
        </message>
        <message>
            <source>the record has %1 lines; it needs at least %2 (lines 0 to %3)</source>
            <translation>o registro tem %1 linhas; ele precisa de pelo menos %2 (linhas 0 a %3)</translation>
        </message>
        <message>
            <source>the record has %1 lines; it needs at least %2 (lines 0 to %3), so the slots of lines %4 to %3 are missing</source>
            <translation>o registro tem %1 linhas; ele precisa de pelo menos %2 (linhas 0 a %3), portanto faltam as posições das linhas %4 a %3</translation>
        </message>
        <message>
            <source>the slot is empty; an unsolved exercise holds "0"</source>
            <translation>a posição está vazia; um exercício não resolvido guarda "0"</translation>
        </message>
        <message>
            <source>the source has faults; nothing suggested</source>
            <translation>a fonte tem erros; nada foi sugerido</translation>
        </message>
        <message>
            <source>times</source>
            <translation>vezes</translation>
        </message>
        <message>
            <source>to %1</source>
            <translation>a %1</translation>
        </message>
        <message>
            <source>to %1%2</source>
            <translation>a %1%2</translation>
        </message>
        <message>
            <source>total_score</source>
            <translation>nota_total</translation>
        </message>
        <message>
            <source>total_solved</source>
            <translation>total_resolvidos</translation>
        </message>
        <message>
            <source>truth tables keep no refused answers</source>
            <translation>as tabelas de verdade não guardam respostas recusadas</translation>
        </message>
        <message>
            <source>truth tables keep no refused answers; nothing to suggest</source>
            <translation>as tabelas de verdade não guardam respostas recusadas; nada a sugerir</translation>
        </message>
        <message>
            <source>type</source>
            <translation>tipo</translation>
        </message>
        <message>
            <source>unknown command '%1' (see dozura-admin --help)</source>
            <translation>comando desconhecido '%1' (veja dozura-admin --help)</translation>
        </message>
        <message>
            <source>unknown option '%1'</source>
            <translation>opção desconhecida: '%1'</translation>
        </message>
        <message>
            <source>unknown option '--%1'</source>
            <translation>opção desconhecida: '--%1'</translation>
        </message>
        <message>
            <source>unreadable</source>
            <translation>fora-da-notacao</translation>
        </message>
        <message>
            <source>valid line</source>
            <translation>linha válida</translation>
        </message>
        <message>
            <source>valid-step</source>
            <translation>linha-valida</translation>
        </message>
        <message>
            <source>verify RECORD...</source>
            <translation>verify REGISTRO...</translation>
        </message>
        <message>
            <source>warning: %1 is not well formed (see dozura-admin verify)</source>
            <translation>aviso: %1 está mal formado (veja dozura-admin verify)</translation>
        </message>
        <message>
            <source>wrong arguments</source>
            <translation>argumentos errados</translation>
        </message>
    </context>
</TS>
